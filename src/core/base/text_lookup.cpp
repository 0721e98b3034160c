// Text lookup over the language engine, its start-up and the base message hook.
#include "core/base/text_lookup.h"

#include "core/basics/ascii_text.h"
#include "core/basics/exceptions.h"
#include "core/resources/resource_store.h"
#include "core/translation/lang_file.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// The built-in languages: GUI parts 1 to 3 (Polish, English) and the document languages.
constexpr int kBuiltInResources[] = {10102, 10002, 10202, 10103, 10003, 10203, 10111, 10112, 10113};
// The built-in resources whose header InitGUITransl also loads; the remaining ones are checked for
// presence only.
constexpr int kHeadResources[] = {10102, 10103, 10111, 10112, 10113};

// One store for the whole process, rewritten by GTL_StrArgsA. A reference to it stays valid, but
// its texts last only until the next rewrite.
TStrArgs& StoreA() {
  static TStrArgs store;
  return store;
}

// Kept apart from StoreA, so that filling narrow arguments leaves those of the W forms alone.
TStrArgs& StoreW() {
  static TStrArgs store;
  return store;
}

// True for UTF-8 bytes of the form 10xxxxxx, which never begin a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Cut before the first NUL, then to at most kLngStrLimit units without splitting a character.
std::string Limit(std::string text, bool utf16Units) {
  // The NUL cut comes first, so what follows a NUL does not count towards the limit.
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (!utf16Units) {
    if (text.size() <= kLngStrLimit) return text;
    // text[cut] is the first byte to be dropped. If it continues a character, the cut moves back
    // to that character's lead byte: a two-byte letter at 8191 and 8192 goes entirely, leaving
    // 8191 bytes.
    std::size_t cut = kLngStrLimit;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) --cut;
    text.resize(cut);
    return text;
  }
  // The text stays UTF-8 here; only the counting is in UTF-16 units.
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsContinuation(c)) continue;
    // A lead byte from 0xF0 up starts a four-byte sequence, which takes a surrogate pair in
    // UTF-16.
    const std::size_t width = c >= 0xF0 ? 2 : 1;
    // Tested before adding, so a pair is kept or dropped as a whole: at 8191 units a width of 2
    // would make 8193, and the cut falls before it.
    if (units + width > kLngStrLimit) {
      text.resize(i);
      break;
    }
    units += width;
  }
  return text;
}

// Takes at most nine arguments, as the index is not checked. They must not be views into the same
// store, since an earlier slot is overwritten before a later argument is read.
const TStrArgs& Fill(TStrArgs& store, std::initializer_list<std::string_view> args) {
  std::size_t i = 0;
  for (std::string_view a : args) store[i++] = std::string(a);
  return store;
}

// Copies the first count texts, so the result no longer depends on the shared store. The count is
// clamped to the array: -1 gives none and 12 gives nine.
std::vector<std::string> AsVector(const TStrArgs& args, int count) {
  const std::size_t n = count < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), args.size());
  return std::vector<std::string>(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(n));
}

// A stored "||" stands for a line break; it is turned into one before the arguments go in, so an
// argument's own "||" stays as it is.
std::string WithLineBreaks(std::string text) {
  // The search resumes behind the inserted "\r\n", which is as long as "||". In "a|||b" the first
  // two bars become the break and the third stays.
  for (std::size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2))
    text.replace(at, 2, "\r\n");
  return text;
}

std::string Lookup(std::string_view section, std::string_view key, const std::vector<std::string>& args, int count,
                   bool wide) {
  // The limit is applied last, so it holds for the finished text with its line breaks and
  // arguments.
  return Limit(GTL_SubstituteArgs(WithLineBreaks(GTL_GetString(section, key)), args, count), wide);
}

std::string LookupIn(std::uint32_t shell, std::string_view section, std::string_view key,
                     const std::vector<std::string>& args, int count, bool wide) {
  std::string stored;
  // No arguments are handed over here; they go in below, after the line breaks have been
  // converted. A failed lookup returns before any substitution.
  if (!GTL_GetString_2(shell, section, key, {}, 0, stored)) return std::string();
  return Limit(GTL_SubstituteArgs(WithLineBreaks(std::move(stored)), args, count), wide);
}

// The text without leading and trailing control characters, blanks and DEL.
std::string TrimName(std::string_view text) {
  return std::string(TrimIf(text, [](char c) { return IsControlOrBlank(c) || c == '\x7F'; }));
}

} // namespace

const char* const kTranslationFailureText =
    "Nie można załadować biblioteki zkling.dll lub jej wersja jest nieprawidłowa. Program nie może "
    "kontynuować pracy. Ponowna instalacja programu może rozwiązać problem.\r\n\r\nCannot load zkling.dll "
    "or its version is other than required. The application will terminate. Reinstallation may fix the "
    "problem.";

// Works in two passes: all the resources must be present before the first header is loaded. The
// first failure throws, and the remaining ones are not tried.
void InitGUITransl() {
  for (int id : kBuiltInResources)
    if (!tvx::FindResource(id)) throw EInitError("Cannot initialize zkling.dll.");
  for (int id : kHeadResources) {
    TLangHeader header;
    // Only the success of the load matters here; the header is discarded.
    if (!GTL_LoadShellHdrRes(id, header)) throw EInitError("Cannot initialize zkling.dll.");
  }
}

// Uses a literal text instead of a lookup, so it needs no loaded language. std::exit does not
// unwind the stack, so destructors of the callers' local objects do not run.
void FailTranslationStartup() {
  ShowBaseMessage(TBaseMessageKind::Error, kTranslationFailureText);
  // Failure must not look like success to whoever started the program.
  std::exit(EXIT_FAILURE);
}

// Returns only when the check has succeeded; an exception of any type leads to the end of the
// process.
void InitGUITranslOrExit() {
  try {
    InitGUITransl();
  } catch (...) {
    FailTranslationStartup();
  }
}

bool ShowBaseMessage(TBaseMessageKind kind, const std::string& text) {
  // Looked up on each call, so a handler registered later serves the messages that follow.
  const TBaseMessageHandler* handler = tvx::Ports().Find(kBaseMessageHandlerPort);
  // Both tests are needed: the port may have no entry, and calling an empty std::function would
  // throw.
  if (handler && *handler) return (*handler)(kind, text);
  std::cerr << text << std::endl;
  return kind != TBaseMessageKind::Question;
}

const TStrArgs& GTL_StrArgsA(std::string_view a1, std::string_view a2, std::string_view a3, std::string_view a4,
                             std::string_view a5, std::string_view a6, std::string_view a7, std::string_view a8,
                             std::string_view a9) {
  return Fill(StoreA(), {a1, a2, a3, a4, a5, a6, a7, a8, a9});
}

const TStrArgs& GTL_StrArgsW(std::string_view a1, std::string_view a2, std::string_view a3, std::string_view a4,
                             std::string_view a5, std::string_view a6, std::string_view a7, std::string_view a8,
                             std::string_view a9) {
  return Fill(StoreW(), {a1, a2, a3, a4, a5, a6, a7, a8, a9});
}

std::string GTL_LngStr(std::string_view section, std::string_view key) { return Lookup(section, key, {}, 0, false); }

std::string GTL_LngStr(std::string_view section, std::string_view key, std::string_view arg) {
  // Rewrites the shared A store, so a reference kept from an earlier GTL_StrArgsA call now shows
  // this argument and eight empty texts.
  return GTL_LngStr(section, key, GTL_StrArgsA(arg), 1);
}

std::string GTL_LngStr(std::string_view section, std::string_view key, const TStrArgs& args, int count) {
  return Lookup(section, key, AsVector(args, count), count, false);
}

std::string GTL_LngStrW(std::string_view section, std::string_view key) { return Lookup(section, key, {}, 0, true); }

std::string GTL_LngStrW(std::string_view section, std::string_view key, std::string_view arg) {
  // Goes through the W store, with the same effect on references kept from GTL_StrArgsW.
  return GTL_LngStrW(section, key, GTL_StrArgsW(arg), 1);
}

std::string GTL_LngStrW(std::string_view section, std::string_view key, const TStrArgs& args, int count) {
  return Lookup(section, key, AsVector(args, count), count, true);
}

std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key) {
  return LookupIn(shell, section, key, {}, 0, false);
}

std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key, std::string_view arg) {
  return GTL_LngStr_2(shell, section, key, GTL_StrArgsA(arg), 1);
}

std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key, const TStrArgs& args,
                         int count) {
  return LookupIn(shell, section, key, AsVector(args, count), count, false);
}

std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key) {
  return LookupIn(shell, section, key, {}, 0, true);
}

std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key, std::string_view arg) {
  return GTL_LngStrW_2(shell, section, key, GTL_StrArgsW(arg), 1);
}

std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key, const TStrArgs& args,
                          int count) {
  return LookupIn(shell, section, key, AsVector(args, count), count, true);
}

// The cut must come before the trimming: "Name ", a NUL and "x" become "Name " and then "Name". In
// the reverse order the blank would remain.
std::string GTL_GetSectionName2(std::uint32_t index) { return TrimName(Limit(GTL_GetSectionName(index), false)); }

std::string GTL_GetValueName2(std::uint32_t section, std::uint32_t value) {
  return TrimName(Limit(GTL_GetValueName(section, value), false));
}

// Unlike the names, a value is not trimmed, and unlike GTL_LngStr this converts no "||" and
// substitutes no arguments.
std::string GTL_GetValue2(std::uint32_t section, std::uint32_t value) {
  return Limit(GTL_GetValue(section, value), false);
}

std::string GTL_GetValueW2(std::uint32_t section, std::uint32_t value) {
  return Limit(GTL_GetValue(section, value), true);
}

std::string GTL_GetListItem2(std::string_view section, std::string_view key, std::uint32_t index) {
  return Limit(GTL_GetListItem(section, key, index), false);
}

std::string GTL_GetListItemW2(std::string_view section, std::string_view key, std::uint32_t index) {
  return Limit(GTL_GetListItem(section, key, index), true);
}

std::string GTL_GetListItem2(std::uint32_t shell, std::string_view section, std::string_view key, std::uint32_t index) {
  std::string result;
  // The text starts out empty, so the caller gets an empty item if the call stores nothing.
  GTL_GetListItem_2(shell, section, key, index, result);
  return Limit(std::move(result), false);
}

std::string GTL_GetListItemW2(std::uint32_t shell, std::string_view section, std::string_view key,
                              std::uint32_t index) {
  std::string result;
  GTL_GetListItem_2(shell, section, key, index, result);
  return Limit(std::move(result), true);
}

namespace tvx {

namespace {

// The built-in Polish GUI language, parts 1 to 3: the windows' design texts.
constexpr int kPolishGuiResources[] = {10102, 10002, 10202};

// Parsed and merged on first use, then shared until the program ends. It does not depend on which
// language is active, which makes it usable as a fallback.
const translation::TLangShell& PolishGui() {
  static const translation::TLangShell shell = [] {
    translation::TLangShell whole;
    for (const int id : kPolishGuiResources) {
      const std::optional<std::string_view> bytes = FindResource(id);
      // A part that is absent or cannot be parsed is skipped and the others still count, whereas
      // InitGUITransl throws for an absent one.
      if (!bytes) continue;
      // Called without requiring a head, as kHeadResources names only 10102 of these three parts.
      std::optional<translation::TLangShell> part = translation::ParseLanguage(*bytes, /*requireHead=*/false);
      if (part) whole.Merge(std::move(*part));
    }
    return whole;
  }();
  return shell;
}

} // namespace

std::string DesignText(std::string_view section, std::string_view key) {
  const translation::TLangEntry* entry = translation::FindEntry(PolishGui(), section, key);
  if (!entry) return {};
  // Neither cut to kLngStrLimit nor given arguments, so a "%s" stays in the text.
  return WithLineBreaks(entry->value);
}

std::string LanguageText(std::string_view section, std::string_view key) {
  std::string text = GTL_LngStr(section, key);
  // The fallback depends on emptiness, so a key that is present but empty in the active language
  // also yields the design text.
  return text.empty() ? DesignText(section, key) : text;
}

} // namespace tvx
