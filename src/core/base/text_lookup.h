// The program's text lookup: texts by section and key in the active language (or a given
// shell), with up to nine "%s" arguments, list items, enumeration; the start-up of the
// language engine and its failure path; the message hook of the base services.
#pragma once

#include "core/basics/port_registry.h"
#include "core/translation/translation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Results hold at most this many characters (bytes in the narrow forms, UTF-16 units in the
// W forms); a longer text is cut at a character boundary, and before its first NUL.
inline constexpr std::size_t kLngStrLimit = 8192;

// The nine texts the argument forms substitute for "%s", in order.
using TStrArgs = std::array<std::string, 9>;

// Checks that the built-in languages can be read. Raises EInitError
// "Cannot initialize zkling.dll." when they cannot.
void InitGUITransl();
// The fixed bilingual text shown when the language engine cannot start.
extern const char* const kTranslationFailureText;
// Shows kTranslationFailureText as an error and ends the process with a non-zero exit code.
[[noreturn]] void FailTranslationStartup();
// InitGUITransl, and FailTranslationStartup on any failure of it.
void InitGUITranslOrExit();

// Message boxes as the base services need them, the port under kBaseMessageHandlerPort; the kit
// provides the real boxes. The result
// is the answer of a question (true for Yes) and true for the other kinds. The default writes
// the text to stderr and answers No.
enum class TBaseMessageKind { Error, Warning, Information, Question };
using TBaseMessageHandler = std::function<bool(TBaseMessageKind kind, const std::string& text)>;
inline constexpr tvx::TPortKey<TBaseMessageHandler> kBaseMessageHandlerPort{"BaseMessageHandler"};
bool ShowBaseMessage(TBaseMessageKind kind, const std::string& text);

// Argument stores: each call rewrites all nine of its kind (missing ones empty) and gives them.
const TStrArgs& GTL_StrArgsA(std::string_view a1 = {}, std::string_view a2 = {}, std::string_view a3 = {},
                             std::string_view a4 = {}, std::string_view a5 = {}, std::string_view a6 = {},
                             std::string_view a7 = {}, std::string_view a8 = {}, std::string_view a9 = {});
const TStrArgs& GTL_StrArgsW(std::string_view a1 = {}, std::string_view a2 = {}, std::string_view a3 = {},
                             std::string_view a4 = {}, std::string_view a5 = {}, std::string_view a6 = {},
                             std::string_view a7 = {}, std::string_view a8 = {}, std::string_view a9 = {});

// The active language. The one-argument forms pass one argument, also when it is empty.
// The array forms take the first count texts of args (call them as
// GTL_LngStr(section, key, GTL_StrArgsA(a, b), 2)). Arguments are put in as text.
std::string GTL_LngStr(std::string_view section, std::string_view key);
std::string GTL_LngStr(std::string_view section, std::string_view key, std::string_view arg);
std::string GTL_LngStr(std::string_view section, std::string_view key, const TStrArgs& args, int count);
std::string GTL_LngStrW(std::string_view section, std::string_view key);
std::string GTL_LngStrW(std::string_view section, std::string_view key, std::string_view arg);
std::string GTL_LngStrW(std::string_view section, std::string_view key, const TStrArgs& args, int count);

// A given shell (empty text when the shell does not exist).
std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key);
std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key, std::string_view arg);
std::string GTL_LngStr_2(std::uint32_t shell, std::string_view section, std::string_view key, const TStrArgs& args,
                         int count);
std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key);
std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key, std::string_view arg);
std::string GTL_LngStrW_2(std::uint32_t shell, std::string_view section, std::string_view key, const TStrArgs& args,
                          int count);

// Enumeration of the active shell; names come without leading and trailing blanks and
// control characters.
std::string GTL_GetSectionName2(std::uint32_t index);
std::string GTL_GetValueName2(std::uint32_t section, std::uint32_t value);
std::string GTL_GetValue2(std::uint32_t section, std::uint32_t value);
std::string GTL_GetValueW2(std::uint32_t section, std::uint32_t value);

// Item index (from 0) of a ";"-list value, in the active shell or a given one.
std::string GTL_GetListItem2(std::string_view section, std::string_view key, std::uint32_t index);
std::string GTL_GetListItemW2(std::string_view section, std::string_view key, std::uint32_t index);
std::string GTL_GetListItem2(std::uint32_t shell, std::string_view section, std::string_view key, std::uint32_t index);
std::string GTL_GetListItemW2(std::uint32_t shell, std::string_view section, std::string_view key, std::uint32_t index);
// GTL_GetListItemIndex (section, key, item) comes from the engine: -1 when absent.

namespace tvx {

// The design text of a key of a window's section: the text of the built-in Polish GUI language
// (the section's "$include" sections searched, "||" a line break "\r\n"); empty when absent.
std::string DesignText(std::string_view section, std::string_view key);
// The text of a key in the active language, else its design text (a language file that lacks it).
std::string LanguageText(std::string_view section, std::string_view key);

} // namespace tvx
