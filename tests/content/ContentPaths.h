// The content files the game can ask for, for the content check: formed
// from the game's own tables of names and counts, so a renamed or recounted
// item is checked under its new name.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace contentcheck {

// printf-style path formatting, as the scenes build their paths.
std::string format(const char* pattern, const std::string& word, int number);
std::string format(const char* pattern, int number);
std::string format(const char* pattern, const std::string& word);

struct Category {
    std::string name;
    int count;
};

// Makeup categories in shelf order with their icon counts.
std::vector<Category> makeupCategories();
const std::vector<std::string>& paintedCategories();
// Dress-up categories with their item counts.
std::vector<Category> dressCategories();

// The pre-filled canvases of the spa scene.
const std::vector<std::string>& spaEraseBones();

// Pictures the code names or forms, except those that depend on the spa
// tool table (see toolTablePictures in the test) and the layouts' own.
std::vector<std::string> namedPictures();
// Every sound the code plays (including the common close sound).
std::vector<std::string> namedSounds();
// The background tracks (decoded as music, not effects).
std::vector<std::string> musicTracks();
std::vector<std::string> particleFiles();
std::vector<std::string> layoutFiles();

struct ArmatureFile {
    std::string path;
    std::string armature;
    std::vector<std::string> bones;
    std::vector<std::string> animations;
};
// The six armature exports with the bones and animations the scenes use.
std::vector<ArmatureFile> armatureFiles();

// Chosen by this game's content (the description leaves them open): the
// close button of the dress-up item panel and the sound start-up preloads.
extern const char* const kCloseButtonPicture;
extern const char* const kCloseSound;

}  // namespace contentcheck
