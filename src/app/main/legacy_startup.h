// The start-up's part of the old-data conversion: the conversion prompt and the conversion while
// the splash window shows its progress, and the move of the old settings' document remarks.
#pragma once

#include "app/main/startup.h"
#include "features/legacy/rules/legacy_converter.h"

#include <string>

// The conversion hook of the start-up sequence: asks when old data files lie beside a missing
// storage file (or an empty one without a journal), converts them into the store when the user
// chooses so and writes the storage file whole, and shows a failed conversion's reason before the
// program ends (the store and the old files as they were).
TConversionOutcome ConvertLegacyDataAtStartup(bool atProgramStart);
// The message of a failed conversion in the GUI language, naming the old file it could not convert.
std::string ConversionFailedText(const ELegacyConversionFailed& failure);
// The splash label of a conversion's progress, done × 100 / total percent.
std::string ConversionProgressText(unsigned done, unsigned total);
// Installs the conversion hook and the remarks move into the start-up sequence (once).
void InstallLegacyStartup();
