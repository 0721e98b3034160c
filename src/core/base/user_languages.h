// The user's own document languages ("user1.dlng" .. "user3.dlng" in the company folder):
// created from the reference language, aligned with it, checked and repaired.
#pragma once

#include <cstdint>
#include <string>

class TLanguageRecord;

// The reference language: document language 0 (built-in Polish).
TLanguageRecord* GetReferentialRes();

// Checks the entries whose form printing relies on ("Numbers" separators, positions, month and
// digit lists, number-to-words code; "Payments" date-to-words code; the drawer lines of
// "Commons") and takes failing ones from the reference. True when anything changed.
// The active shell is the same afterwards.
bool VerifyStrictValues(TLanguageRecord& language, TLanguageRecord& reference);

// Registers user language code read from path and makes it sound: a missing file is created
// from the reference, a damaged one replaced on the user's word, an incomplete one aligned or
// repaired and saved. What happened is told through ShowBaseMessage, in the GUI language.
void LoadDocLang(std::int32_t code, const std::string& path);

// Frees and registers anew the user languages 31, 32, 33 from folder's "user1.dlng" ..
// "user3.dlng" (what opening a company does).
void RegisterUserDocLanguages(const std::string& folder);
