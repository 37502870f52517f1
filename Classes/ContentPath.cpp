// Fills the "%s" and "%d" slots of a content path pattern.
#include "ContentPath.h"

std::string contentPath(const char* pattern, const std::string& category, int number) {
    std::string out;
    for (const char* p = pattern ? pattern : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += category;
            ++p;
        } else if (p[0] == '%' && p[1] == 'd') {
            out += std::to_string(number);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}
