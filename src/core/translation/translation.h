// The language-file engine: shells of sections and ordered keys, one of them active; lookup
// by section and key with "$include", "%s" arguments and ";"-lists; enumeration and editing;
// loading from files, embedded resources and memory; saving.
//
// Shell 0 exists from the start and is active. Loads, header reads, enumeration and editing
// act on the active shell; the "_2" forms name a shell. Section names, and keys, are matched
// without regard to ASCII case. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TLangHeader {
  std::string Symbol;   // two-letter code of the "HEAD" section
  std::string Name;     // display name of the "HEAD" section
  std::string FileName; // the file the language came from; empty for a resource or memory
};

// Loading into the active shell. A load that fails leaves the shell as it was.
bool GTL_LoadShell(const std::string& pathfile);
bool GTL_LoadShellRes(int resid);
bool GTL_LoadShellMem(std::string_view bytes);
// Parts joined in order; the first holds "HEAD", a later one may add to a section.
bool GTL_LoadMultiPartShell(const std::vector<std::string>& pathfiles);
bool GTL_LoadMultiPartShellRes(const std::vector<int>& resids);
// Reading only the header of a language, without touching any shell.
bool GTL_LoadShellHdr(const std::string& pathfile, TLangHeader& hdr);
bool GTL_LoadShellHdrRes(int resid, TLangHeader& hdr);
bool GTL_LoadShellHdrMem(std::string_view bytes, TLangHeader& hdr);
// The header of the active shell.
void GTL_GetLangHeader(TLangHeader& hdr);

// Saves the active shell whole (temporary file, fsync, rename); false when it cannot.
bool GTL_SaveShell(const std::string& pathfile);
bool GTL_SaveShell_2(std::uint32_t shell, const std::string& pathfile);
// The file form of the active shell.
std::string GTL_SaveShellMem();
// Keeps a copy of the active shell that GTL_RestoreShell puts back (false when none is kept).
void GTL_BackupShell();
bool GTL_RestoreShell();

// Shells.
std::uint32_t GTL_CreateNewShell();
bool GTL_ActivateShell(std::uint32_t index);
std::uint32_t GTL_GetActiveShell();
// Frees a shell; shell 0 is emptied instead. Freeing the active shell activates shell 0.
bool GTL_FreeShell(std::uint32_t index);
// Frees every shell and starts again with an empty, active shell 0.
void GTL_FreeAllShells();
std::uint32_t GTL_GetShellCount();

// Lookup. A key that the section lacks is looked for in the sections named by its "$include"
// value ("A;B;"), in order and recursively; an include loop ends. Keys beginning with
// "_Comment_" are remarks and are never found. Each "%s" takes the next of argc arguments (as
// text: a "%" in an argument does nothing), "%%" gives "%", any other "%" stays; a "%s" beyond
// the arguments becomes empty; with argc 0 the text is given as it stands. An absent section
// or key gives "".
std::string GTL_GetString(std::string_view secname, std::string_view fldname, const std::vector<std::string>& args = {},
                          int argc = 0);
// A text with its "%s" and "%%" filled in as GTL_GetString does (argc 0 leaves it as it stands).
std::string GTL_SubstituteArgs(const std::string& text, const std::vector<std::string>& args, int argc);
// The same in a given shell; false when the shell does not exist.
bool GTL_GetString_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                     const std::vector<std::string>& args, int argc, std::string& result);

// Lists: items of a value, each ended by ";" (found with "$include" like a text).
std::int32_t GTL_GetListItemCount(std::uint32_t section, std::string_view fldname);
std::string GTL_GetListItem(std::string_view secname, std::string_view fldname, std::uint32_t index);
bool GTL_GetListItem_2(std::uint32_t shell, std::string_view secname, std::string_view fldname, std::uint32_t index,
                       std::string& result);
// Index of an equal item, -1 when absent.
std::int32_t GTL_GetListItemIndex(std::string_view secname, std::string_view fldname, std::string_view item);
std::int32_t GTL_GetListItemIndex_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                                    std::string_view item);

// Enumeration and editing of the active shell, by section and entry index.
std::uint32_t GTL_GetSectionCount();
std::string GTL_GetSectionName(std::uint32_t index);
std::int32_t GTL_GetSectionIndex(std::string_view name);
// Appends a section (an existing one of that name is given back); its index.
std::uint32_t GTL_AddSection(std::string_view name);
bool GTL_DeleteSection(std::uint32_t index);
std::uint32_t GTL_GetValueCount(std::uint32_t section);
std::string GTL_GetValueName(std::uint32_t section, std::uint32_t value);
std::int32_t GTL_GetValueIndex(std::uint32_t section, std::string_view key);
std::string GTL_GetValue(std::uint32_t section, std::uint32_t value);
// Appends an entry (an existing key gets the text); its index, -1 without that section.
std::int32_t GTL_AddValue(std::uint32_t section, std::string_view name, std::string_view text);
bool GTL_DeleteValue(std::uint32_t section, std::uint32_t index);
// Deletes in one pass every section, or every entry of a section, whose name `drop` picks; the
// others keep their order. The number deleted.
std::size_t GTL_DeleteSectionsIf(const std::function<bool(std::string_view name)>& drop);
std::size_t GTL_DeleteValuesIf(std::uint32_t section, const std::function<bool(std::string_view key)>& drop);
bool GTL_SetValueW(std::uint32_t section, std::uint32_t value, std::string_view text);
// As GTL_SetValueW with the text in its file form ("##" for "#").
bool GTL_SetValueFromRawW(std::uint32_t section, std::uint32_t value, std::string_view raw);
// The keys of a section of the active shell in their order, without those it includes
// (empty for an absent section).
std::vector<std::string> GTL_GetSectionKeys(std::string_view secname);

// Applying the active shell to windows: the window kit installs the handlers. Without them
// GTL_UpdateMe gives false and GTL_UpdateAll does nothing.
void GTL_SetWindowHandlers(std::function<bool(void* form)> updateMe, std::function<void()> updateAll);
bool GTL_UpdateMe(void* form);
void GTL_UpdateAll();

// The wide forms: texts are UTF-8 in both families, so they are the same calls.
inline std::string GTL_GetStringW(std::string_view secname, std::string_view fldname,
                                  const std::vector<std::string>& args = {}, int argc = 0) {
  return GTL_GetString(secname, fldname, args, argc);
}
inline bool GTL_GetStringW_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                             const std::vector<std::string>& args, int argc, std::string& result) {
  return GTL_GetString_2(shell, secname, fldname, args, argc, result);
}
inline std::string GTL_GetListItemW(std::string_view secname, std::string_view fldname, std::uint32_t index) {
  return GTL_GetListItem(secname, fldname, index);
}
inline bool GTL_GetListItemW_2(std::uint32_t shell, std::string_view secname, std::string_view fldname,
                               std::uint32_t index, std::string& result) {
  return GTL_GetListItem_2(shell, secname, fldname, index, result);
}
inline std::int32_t GTL_GetListItemIndexW(std::string_view secname, std::string_view fldname, std::string_view item) {
  return GTL_GetListItemIndex(secname, fldname, item);
}
inline std::string GTL_GetValueW(std::uint32_t section, std::uint32_t value) { return GTL_GetValue(section, value); }
inline bool GTL_SetValue(std::uint32_t section, std::uint32_t value, std::string_view text) {
  return GTL_SetValueW(section, value, text);
}
inline bool GTL_SetValueFromRaw(std::uint32_t section, std::uint32_t value, std::string_view raw) {
  return GTL_SetValueFromRawW(section, value, raw);
}
