// Content paths from the game's patterns ("content/dress/%s/icon/%d.png").
#pragma once
#include <string>

// Every "%s" of pattern becomes category and every "%d" becomes number; the
// rest is copied. Unlike printf, any pattern is safe with any arguments, in
// any order.
std::string contentPath(const char* pattern, const std::string& category, int number);
