// Starting the separate calculator programs of the program folder, each at most once at a time.
#include "ui/kit/calc_launcher.h"

#include "core/base/application.h"
#include "core/base/text_lookup.h"
#include "core/basics/whole_file.h"
#include "ui/kit/message_boxes.h"

#include <QProcess>
#include <QStringList>

#include <sys/types.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace {

struct TCalcProgram {
  TCalcType Kind;
  const char* FileName;
};

constexpr TCalcProgram kCalcPrograms[] = {
    {TCalcType::ctLabourSalary, "tvx-calc-labour-salary"},
    {TCalcType::ctCivilSalary, "tvx-calc-civil-salary"},
    {TCalcType::ctTaxInterest, "tvx-calc-tax-interest"},
    {TCalcType::ctCivilInterest, "tvx-calc-civil-interest"},
    {TCalcType::ctDepreciation, "tvx-calc-depreciation"},
    {TCalcType::ctVerifier, "tvx-calc-verifier"},
    {TCalcType::ctCurrencies, "tvx-calc-currencies"},
    {TCalcType::ctMileage, "tvx-calc-mileage"},
    {TCalcType::ctVatDue, "tvx-calc-vat-due"},
    {TCalcType::ctLoan, "tvx-calc-loan"},
};

// What this run started for each kind: the process and the program it runs.
struct TStartedCalc {
  qint64 Pid = 0;
  std::string Path;
};

std::array<TStartedCalc, std::size(kCalcPrograms) + 1>& Started() {
  static std::array<TStartedCalc, std::size(kCalcPrograms) + 1> started;
  return started;
}

TStartedCalc& StartedFor(TCalcType kind) { return Started()[static_cast<std::size_t>(kind)]; }

// True while the process lives and still runs the program it was started with (a process id
// the system gave to another program since does not count).
bool RunsProgram(const TStartedCalc& calc) {
  if (calc.Pid <= 0) return false;
  if (::kill(static_cast<pid_t>(calc.Pid), 0) != 0 && errno != EPERM) return false;
  const std::optional<std::string> cmdline = TryReadWholeFile("/proc/" + std::to_string(calc.Pid) + "/cmdline");
  if (!cmdline) return false;
  // The arguments, each ended by a NUL: the program itself, or an interpreter and the program.
  std::size_t start = 0;
  while (start < cmdline->size()) {
    std::size_t end = cmdline->find('\0', start);
    if (end == std::string::npos) end = cmdline->size();
    if (cmdline->compare(start, end - start, calc.Path) == 0) return true;
    start = end + 1;
  }
  return false;
}

} // namespace

std::string CalcFileName(TCalcType kind) {
  for (const TCalcProgram& program : kCalcPrograms)
    if (program.Kind == kind) return program.FileName;
  return std::string();
}

bool IsCalcRunning(TCalcType kind) { return RunsProgram(StartedFor(kind)); }

bool ActivateCalc(TCalcType kind) { return IsCalcRunning(kind); }

std::int64_t CalcProcessId(TCalcType kind) { return IsCalcRunning(kind) ? StartedFor(kind).Pid : 0; }

bool RunCalcFrom(const std::string& folder, TCalcType kind) {
  if (IsCalcRunning(kind)) return ActivateCalc(kind);
  const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + CalcFileName(kind);
  qint64 pid = 0;
  if (QProcess::startDetached(QString::fromStdString(path), QStringList(), QString(), &pid)) {
    StartedFor(kind) = {pid, path};
    return true;
  }
  ErrorMsg(GTL_LngStr("Calculators", "ErrorCannotRun", path));
  return false;
}

bool RunCalc(TCalcType kind) { return RunCalcFrom(MyApp().Directory(), kind); }
