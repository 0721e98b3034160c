// The start-up sequence: what makes the process ready for its windows at program start, and what
// is done again each time another company is opened.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// What the old-data conversion did.
enum class TConversionOutcome {
  NotNeeded,  // the storage file is loaded as usual
  Done,       // the store holds what the conversion left (converted, or nothing at the user's word)
  EndProgram, // the user chose to close the program
};

// What the sequence asks of windows and subsystems built on top of the shell; an empty hook is a
// step skipped.
struct TStartupHooks {
  // The language window, modal above parent (null at program start): it stores the chosen code in
  // the settings' GUILanguage. Without it the preselected language, Polish, is taken.
  std::function<void(QWidget* parent)> ChooseLanguage;
  // The splash window's label (program start only).
  std::function<void(const std::string& text)> SplashLabel;
  // The conversion of the old versions' data files of the company folder, into the emptied store.
  std::function<TConversionOutcome(bool atProgramStart)> ConvertLegacyData;
  // Called at the end of every run, after the company's data are loaded (fiscal handlers, online
  // backup and the other per-company services register here).
  std::vector<std::function<void(bool atProgramStart)>> CompanyOpened;
};
TStartupHooks& StartupHooks();

// The embedded resources the program cannot run without; tests change them to see the failures.
struct TBuiltInLanguage {
  int32_t Code;
  std::vector<int32_t> Resources;
};
struct TRequiredResource {
  int32_t Id;
  std::string Name; // the name the failure message gives
};
struct TStartupResources {
  std::vector<TBuiltInLanguage> GuiLanguages;
  std::vector<TBuiltInLanguage> DocLanguages;
  std::vector<TRequiredResource> Required;
};
TStartupResources& StartupResources();
void ResetStartupResources();

enum class TStartupResult {
  Ready,      // the company is open
  EndProgram, // the user was told why; the program ends now with exit code 0
  Failed,     // a company switch only: the company's folder is locked by another copy; nothing changed
};

// The sequence. At program start every step; on a company switch the company's own steps, with
// popupParent as the parent of the language window. Exceptions other than the expected failures
// pass to the caller.
TStartupResult InitializeApplication(bool atProgramStart, QWidget* popupParent = nullptr);

// What the process installs once: the business object factory, the database client as the object
// model's server, the select executor, the kit's hooks and the saving of stored changes.
void InstallProgramServices();

// The fixed text of the box shown when the built-in GUI languages cannot be loaded (no language
// can give it).
extern const char* const kLanguagesUnusableText;

// The storage-file signs of the versions whose file is first copied to the legacy file name.
bool IsLegacyBackupSign(const std::string& sign);
