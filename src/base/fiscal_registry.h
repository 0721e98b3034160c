// The registry of fiscal device handlers: each keeps its own section of the settings file.
#pragma once

#include <string>
#include <string_view>

#include "base/owning_list.h"

class TDBSafeMemIniFile;

// A fiscal device handler; the fiscal subsystem supplies the concrete ones.
class TFiscalDeviceHandler : public TCommonObject {
public:
  explicit TFiscalDeviceHandler(std::string name) : FName(std::move(name)) {}
  const std::string& Name() const { return FName; }

  // Reads and writes the handler's own section of the settings file.
  virtual void ReadFromIni(const TDBSafeMemIniFile& ini) = 0;
  virtual void WriteToIni(TDBSafeMemIniFile& ini) = 0;

protected:
  std::string FName;
};

class TFiscalDevice {
public:
  // Takes ownership of the handler.
  void RegisterHandler(TFiscalDeviceHandler* handler) { FHandlers.Add(handler); }
  const TTypedCommonContainer<TFiscalDeviceHandler>& Handlers() const { return FHandlers; }

  // Every handler reads (writes) its section; a failing handler is passed over and the next goes on.
  void ReadAllFromIni(const TDBSafeMemIniFile& ini);
  void WriteAllToIni(TDBSafeMemIniFile& ini);

  // The registered handler of that name ("Novitus", "EmuFiscal"); none when there is none.
  TFiscalDeviceHandler* FindHandlerByName(std::string_view name) const;
  // Makes a registered handler (or none) active; any other value is ignored.
  void SetActiveHandler(TFiscalDeviceHandler* handler);
  TFiscalDeviceHandler* ActiveHandler() const { return FActiveHandler; }

private:
  TTypedCommonContainer<TFiscalDeviceHandler> FHandlers;
  TFiscalDeviceHandler* FActiveHandler = nullptr;
};

// The program's fiscal device registry, made on first use.
TFiscalDevice& FiscalDevice();
// Drops the registry and its handlers; the next FiscalDevice() makes an empty one (for tests).
void ResetFiscalDevice();
