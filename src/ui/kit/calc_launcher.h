// Starting the separate calculator programs of the program folder, each at most once at a time.
#pragma once

#include <cstdint>
#include <string>

// The calculator programs; the main window's commands start kinds 1 to 8.
enum class TCalcType {
  ctLabourSalary = 1,
  ctCivilSalary = 2,
  ctTaxInterest = 3,
  ctCivilInterest = 4,
  ctDepreciation = 5,
  ctVerifier = 6,
  ctCurrencies = 7,
  ctMileage = 8,
  ctVatDue = 9,
  ctLoan = 10
};

// The kind's program file name (in the folder of the program's executable).
std::string CalcFileName(TCalcType kind);

// Brings the calculator forward when the one this run started still runs, else starts it from
// the program's folder; a program that cannot be started gives an error box naming its path
// (section "Calculators", "ErrorCannotRun") and false.
bool RunCalc(TCalcType kind);
// The same with the calculator programs looked for in folder (with a trailing '/').
bool RunCalcFrom(const std::string& folder, TCalcType kind);
// True while the process that this run started for the kind is alive.
bool IsCalcRunning(TCalcType kind);
// Brings the running calculator forward; true while it runs. The desktop decides whether another
// program's window comes to the front, so this asks for nothing more.
bool ActivateCalc(TCalcType kind);
// The process id of the calculator this run started for the kind, 0 when none.
std::int64_t CalcProcessId(TCalcType kind);
