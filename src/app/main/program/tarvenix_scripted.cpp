// The program for the tests that start it as a process: the same run as the shipped executable,
// with message boxes answered from $TVX_SCRIPTED_ANSWERS (comma-separated: yes, no, ok, cancel)
// and every box shown written to $TVX_SCRIPTED_LOG, one line each: the answer given, the box's
// flags and its text, tab-separated, line breaks in the text written as \r and \n. A box beyond
// the script is answered with cancel and logged with "-" as its answer, so nothing ever waits.
#include "app/main/program_main.h"
#include "core/basics/whole_file.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct TAnswerName {
  const char* Name;
  int Answer;
};
constexpr TAnswerName kAnswerNames[] = {{"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL}};

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : fallback;
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

class TScriptedBoxes : public tvx::kit::IMessageBoxes {
public:
  TScriptedBoxes(const std::string& script, std::string logFile) : FLogFile(std::move(logFile)) {
    std::istringstream words(script);
    for (std::string word; std::getline(words, word, ',');)
      if (!word.empty()) FScript.push_back(word);
  }

  int Show(QWidget*, const std::string&, const std::string& text, unsigned flags) override {
    std::string word = "-";
    int answer = IDCANCEL;
    if (!FScript.empty()) {
      word = FScript.front();
      FScript.pop_front();
      answer = AnswerOf(word);
    }
    FLog += word + '\t' + std::to_string(flags) + '\t' + Escaped(text) + '\n';
    // Written whole after every box, so that a run that dies later still leaves what it showed.
    if (!FLogFile.empty()) TryWriteWholeFile(FLogFile, FLog, 0600);
    return answer;
  }

private:
  static int AnswerOf(const std::string& word) {
    for (const TAnswerName& name : kAnswerNames)
      if (word == name.Name) return name.Answer;
    return IDCANCEL;
  }

  std::deque<std::string> FScript;
  std::string FLogFile;
  std::string FLog;
};

} // namespace

int main(int argc, char** argv) {
  tvx::kit::KitServices().SetMessageBoxes(
      std::make_unique<TScriptedBoxes>(EnvOr("TVX_SCRIPTED_ANSWERS", {}), EnvOr("TVX_SCRIPTED_LOG", {})));
  return RunProgram(argc, argv);
}
