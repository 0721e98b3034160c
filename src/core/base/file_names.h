// Temporary, safe and free file names, listing the entries of a folder, whether a file is there,
// and creating the company folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Attribute bits of listed entries.
constexpr unsigned faReadOnly = 0x01;
constexpr unsigned faHidden = 0x02;
constexpr unsigned faDirectory = 0x10;
constexpr unsigned faArchive = 0x20; // a plain file
constexpr unsigned faAnyFile = 0xFF;

// The full path of a temporary file in the system's temporary folder ($TMPDIR, else /tmp): at most
// the first three characters of the prefix, the unique number in hexadecimal and ".tmp". With 0 a
// number is chosen for which no file exists and that file is created, empty, for the user only.
// Empty when no name can be formed.
std::string MakeTempFileName(std::string_view prefix, std::uint32_t unique);

// In place: each of < > * ? \ / : " | becomes "_".
void MakeSafeFileName(std::string& name);
std::string GetSafeFileName(std::string_view name);

// Clears `names` and fills it, sorted, with the entries of the folder of `mask` whose name matches
// its last part ("*" and "?" wildcards; "*.*" matches every name) and whose attributes share a bit
// with `attributes`. Folders also yield "." and "..".
void ListFiles(std::vector<std::string>& names, std::string_view mask, unsigned attributes);

// A regular file (or a link to one) is at the path.
bool RegularFileExists(const std::string& path);

// Creates the folder for the user only (0700); false when it exists already or cannot be made.
// `inherit` is kept for the callers: what is created inside gets the same protection anyway.
bool CreateSharedDirectory(const std::string& path, bool inherit);

// The first of `name`, `name.1`, `name.2` ... for which neither it nor it followed by any of
// `companions` names something: a file set aside under it never replaces one set aside before,
// nor do the files kept beside it (under its name followed by a companion's suffix).
std::string FreeFileName(const std::string& name, const std::vector<std::string_view>& companions = {});

// The rescue copy's name of a company file that is about to be lost or replaced (an unreadable
// storage file, the files a restore replaces): the file's full name followed by "_bck", made
// free as FreeFileName does, so that an earlier rescue copy stays.
std::string RescueFileName(const std::string& file);
