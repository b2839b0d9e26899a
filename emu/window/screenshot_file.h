// Where the screenshot key saves its pictures: the user's pictures folder (as the XDG user
// directories name it; on Windows its known folder), else the current folder, under a name made
// of the date and time.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "emu/frame.h"

namespace pelko::emu {

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with "$HOME" expanded. Nothing when
// the text does not name it, or names the home folder itself (the folder is then not set).
std::optional<std::filesystem::path> PicturesFolderFromUserDirs(const std::string& text,
                                                                const std::filesystem::path& home);

// The user's pictures folder as the system names it; nothing when it names none.
std::optional<std::filesystem::path> UserPicturesFolder();

// The folder for screenshots: the user's pictures folder when it is named and exists, else the
// current folder.
std::filesystem::path ScreenshotFolder();

// "pelko-2026-12-23-224501.png" in folder; "-2", "-3" and so on are added until no file of
// that name exists, so a picture is never written over.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder, const std::tm& when);

// Writes frame as a new PNG in the screenshot folder, named by the local time now, and prints
// its path; a failure is told on standard error.
void SaveScreenshotFile(const Frame& frame);

}  // namespace pelko::emu
