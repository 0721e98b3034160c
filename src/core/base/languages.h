// The language registry: the GUI and document languages, their shells, activation, the
// temporary switch to the GUI language and the alignment of a language with a reference.
#pragma once

#include "core/base/owning_list.h"

#include <cstdint>
#include <string>
#include <vector>

// One language: where it comes from (a file, or a built-in resource), which shell holds it and
// under which code the program asks for it.
class TLanguageRecord : public TCommonObject {
public:
  virtual std::string GetFileName() const { return FFileName; }
  virtual std::int32_t GetResID() const { return FResID; }
  // Makes the language's shell the active one.
  virtual bool Activate();
  // Loads the language into the active shell and takes its names from the header.
  virtual bool Load();
  // Reads only the header (names), touching no shell.
  virtual bool LoadHeader();

  std::string FileName() const { return GetFileName(); }
  std::int32_t ResID() const { return GetResID(); }
  std::int32_t Code() const { return FCode; }
  std::uint32_t DLLIndex() const { return FDLLIndex; }
  const std::string& ISOCode() const { return FISOCode; }
  const std::string& Name() const { return FName; }
  void SetFileName(std::string fileName) { FFileName = std::move(fileName); }
  void SetResID(std::int32_t id) { FResID = id; }
  void SetCode(std::int32_t code) { FCode = code; }
  void SetDLLIndex(std::uint32_t index) { FDLLIndex = index; }

protected:
  // Takes the names of the active shell's header after a load.
  void TakeHeaderAfterLoad(bool hadFileName);

  std::string FFileName;
  std::int32_t FResID = 0;
  std::int32_t FCode = 0;
  std::uint32_t FDLLIndex = 0;
  std::string FISOCode;
  std::string FName;
};

// A language assembled from several parts, loaded as one multi-part shell.
class TComplexLanguageRecord : public TLanguageRecord {
public:
  std::string GetFileName() const override;
  std::int32_t GetResID() const override;
  bool Load() override;
  virtual std::string GetFileNames(std::int32_t index) const;
  virtual std::int32_t GetResIDs(std::int32_t index) const;
  virtual std::int32_t GetFileNameCount() const;
  virtual std::int32_t GetResIDCount() const;
  virtual void AddFileName(const std::string& name);
  virtual void AddResID(std::int32_t id);

protected:
  std::vector<std::string> FFileNames;
  std::vector<std::int32_t> FResIDs;
};

// A list of language records, owning them.
class TLanguageContainer : public TTypedCommonContainer<TLanguageRecord> {
public:
  TLanguageRecord* FindByCode(std::int32_t code) const;
  // None for a negative index.
  TLanguageRecord* FindByDLLIndex(std::int64_t index) const;
  // The first record whose shell is the active one.
  TLanguageRecord* GetActive() const;
  TLanguageRecord* Active() const { return GetActive(); }
};

TLanguageContainer& GUILanguages();
TLanguageContainer& DocLanguages();
// Empties both lists, forgets a put-aside language and frees every shell (for tests and for a
// fresh start of the registry).
void ResetLanguages();

// Activate the language of that code; false (and no change) for a code not registered.
bool ActivateGUILang(std::int32_t code);
bool ActivateDocLang(std::int32_t code);

// Registers a GUI language of one or several resources in shell 0 and reads its header; the
// text is not loaded. Gives the header read's result.
bool LoadEmbeddedGUILang(std::int32_t code, std::int32_t resid);
bool LoadEmbeddedGUILang(std::int32_t code, const std::vector<std::int32_t>& resids);
// Registers a document language in a new shell of its own and loads it there.
bool LoadEmbeddedDocLang(std::int32_t code, std::int32_t resid);
bool LoadEmbeddedDocLang(std::int32_t code, const std::vector<std::int32_t>& resids);

// While a document language is active: put its code aside and activate the GUI language code.
// Otherwise nothing.
void SwitchToGUILang(std::int32_t code);
// Activates the document language put aside by SwitchToGUILang, if any.
void BackToDocLang();

// "PL", "EN", "DE", "IT", "SE", "NL", "ES" for 0 to 6, "" otherwise.
std::string LanguageCodeToString(std::int32_t code);

// Gives target every section and entry of reference it lacks (with the reference's text) and
// drops what reference lacks; texts present in both are kept. True when anything changed.
// The active shell is the same afterwards.
bool VerifyResource(TLanguageRecord& reference, TLanguageRecord& target);

// Makes the shell active on construction active again on destruction.
class TActiveShellGuard {
public:
  TActiveShellGuard();
  ~TActiveShellGuard();
  TActiveShellGuard(const TActiveShellGuard&) = delete;
  TActiveShellGuard& operator=(const TActiveShellGuard&) = delete;

private:
  std::uint32_t FShell;
};
