// The application object: the program's title, version, build, file names and folders.
#pragma once

#include <string>

class TMyApplicationBase {
public:
  virtual ~TMyApplicationBase() = default;

  // The folder of the program's executable, with a trailing '/'.
  virtual std::string GetDirectory() const;
  // GetDirectory() followed by "Hints/".
  virtual std::string GetHintsDirectory() const;
  // Title, " ", version, suffix ("Tarvenix 2.8").
  virtual std::string GetShortName() const;
  // Title, " ", version, " build ", build, suffix ("Tarvenix 2.8 build 17100").
  virtual std::string GetFullName() const;
  // A string of the program's version record; name begins with a backslash
  // ("\\ProductVersion", "\\FileVersion", "\\LegalCopyright", "\\ProductName").
  // The empty string for an unknown name.
  virtual std::string ExtractVersionFromRes(const std::string& name) const;
  virtual std::string GetVersion() const;
  virtual std::string GetFileVersion() const;
  // FBuild, else the part of the file version after its last "." (the whole when it has none).
  virtual std::string GetBuild() const;
  virtual std::string GetCopyright() const;
  virtual std::string GetProductName() const;

  const std::string& Title() const { return FTitle; }
  std::string Version() const { return GetVersion(); }
  std::string FileVersion() const { return GetFileVersion(); }
  std::string Build() const { return GetBuild(); }
  const std::string& VersionSuffix() const { return FVersionSuffix; }
  const std::string& MyMail() const { return FMyMail; }
  const std::string& MyWWW() const { return FMyWWW; }
  const std::string& IniFile() const { return FIniFile; }
  const std::string& DataFile() const { return FDataFile; }
  const std::string& VersionSign() const { return FVersionSign; }
  const std::string& ArchiveVersionSign() const { return FArchiveVersionSign; }
  const std::string& HelpFile() const { return FHelpFile; }
  std::string Copyright() const { return GetCopyright(); }
  std::string ProductName() const { return GetProductName(); }
  const std::string& Mutex() const { return FMutex; }
  std::string ShortName() const { return GetShortName(); }
  std::string FullName() const { return GetFullName(); }
  std::string Directory() const { return GetDirectory(); }
  std::string HintsDirectory() const { return GetHintsDirectory(); }

protected:
  std::string FTitle;
  std::string FVersion;
  std::string FFileVersion;
  std::string FBuild;
  std::string FVersionSuffix;
  std::string FMyMail;
  std::string FMyWWW;
  std::string FIniFile;
  std::string FDataFile;
  std::string FVersionSign;
  std::string FArchiveVersionSign;
  std::string FHelpFile;
  std::string FCopyright;
  std::string FProductName;
  std::string FMutex;
};

class TMyApplication : public TMyApplicationBase {
public:
  TMyApplication();
  const std::string& LegacyDataFile() const { return FLegacyDataFile; }

protected:
  std::string FLegacyDataFile;
};

// The one application object, made on the first call.
TMyApplication& MyApp();

// The root folder of the program's data, with a trailing '/': $TARVENIX_DATA_DIR when set,
// else $XDG_DATA_HOME/Tarvenix, else ~/.local/share/Tarvenix. Created (0700) when missing;
// raises Exception when it cannot be created.
std::string DataDirectory();

// Appends text and CR LF to the debugging file (fileName, "debug.txt" when empty) in the data
// folder. Never raises: a file that cannot be opened is skipped.
void SDL(const std::string& text, const std::string& fileName = std::string());
