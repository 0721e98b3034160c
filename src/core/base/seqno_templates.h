// The numbering templates of the document kinds: prefix, counter width and suffix per document type.
#pragma once

#include "core/base/owning_list.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDBSafeMemIniFile;

class TSeqNoTemplate : public TCommonObject {
public:
  TSeqNoTemplate() = default;
  TSeqNoTemplate(uint32_t documentType, std::string prefix, std::string suffix, uint32_t padding)
      : DocumentType(documentType), Suffix(std::move(suffix)), Prefix(std::move(prefix)), Padding(padding) {}
  void Copy(const TSeqNoTemplate& src) { *this = src; }

  uint32_t DocumentType = 0; // the document kind, 1 to 23
  std::string Suffix;        // after the counter; date codes allowed
  std::string Prefix;        // before the counter; date codes allowed
  uint32_t Padding = 0;      // minimum digits of the counter, 0 for none

  bool operator==(const TSeqNoTemplate& other) const {
    return DocumentType == other.DocumentType && Suffix == other.Suffix && Prefix == other.Prefix &&
           Padding == other.Padding;
  }
};

// An owning list of numbering templates, in the order they were added.
class TSeqNoTemplates : public TTypedCommonContainer<TSeqNoTemplate> {
public:
  // The first template of the document type; none when there is none.
  TSeqNoTemplate* FindByType(uint32_t type) const;
  TSeqNoTemplate* AddItem(uint32_t docType, std::string prefix, std::string suffix, uint32_t padding);
  // Empties this list and appends a copy of each template of src.
  void Copy(const TSeqNoTemplates& src);

  // Keys numbered by position: "Template" i "Prefix" / "Suffix" (escaped) / "LPadding".
  void SaveToIni(TDBSafeMemIniFile& ini, std::string_view section) const;
  // Reads a template's values only when all three of its keys exist; adds and removes nothing.
  void LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section);

  // The template with every date code replaced, without regard to case: "#RRRR#"/"#YYYY#" the year,
  // "#RR#"/"#YY#" its last two digits, "#MM#"/"#DD#" with a leading zero, "#M#"/"#D#" without.
  static std::string TranslateSeqNoTemplate(std::string_view templ, TDateTime documentDate);
  // Prefix (when not empty), only digits, then the suffix (when not empty); case counts.
  static bool SeqNoMatchesTemplate(std::string_view seqNo, std::string_view prefix, std::string_view suffix);
  // The digits between the prefix's and the suffix's lengths as a number; 0 when none or too large.
  static uint32_t GetSeqNoCounter(std::string_view seqNo, std::string_view prefix, std::string_view suffix);
};
