// Growth of the e-mail body's conversion to HTML with its size: a body of list items of 100 KB
// and of 1 MB, where ten times the body should take at most twelve times the time (each step
// one pass, no search from the beginning after a replacement).
#include "features/mail/rules/email_markup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A numbered list as the compose frame writes it, with formatting in its items, of about `bytes`.
std::string ListBody(size_t bytes) {
  std::string text = "[OLIST]\r\n";
  for (int i = 0; text.size() < bytes; ++i)
    text += "[LI][B]Pozycja " + std::to_string(i) + "[/B] & [URL=\"https://example.pl/?p=" + std::to_string(i) +
            "\"]opis[/URL][/LI]\r\n";
  return text + "[/OLIST]\r\n";
}

void BM_EmailMarkupToHtml(benchmark::State& state) {
  const std::string body = ListBody(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tvx::mail::EmailMarkupToHtml(body, "Arial", 10));
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_EmailMarkupToHtml)->Arg(100 * 1000)->Arg(1000 * 1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
