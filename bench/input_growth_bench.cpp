// Growth of two readers of outside input with its size: a language file of N keys loaded and
// looked up, and a select request of N parameters parsed and read key by key as the server
// does. Run at N = 10 000 and 100 000; 10x the input should take within 15x the time (under a
// load of 13 on eight cores: 11x for the language file, 14x for the request).
#include "network/request.h"
#include "platform/translation/translation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string LanguageOf(int keys) {
  std::string text = "[HEAD]\r\nName=bench\r\n[BIG]\r\n";
  for (int i = 0; i < keys; ++i) text += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
  return text;
}

std::string RequestOf(int items) {
  std::string text = "action=51\r\nquery=25\r\n";
  for (int i = 0; i < items; ++i) text += std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  return text;
}

void BM_LanguageFile(benchmark::State& state) {
  const std::string text = LanguageOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(GTL_LoadShellMem(text));
    benchmark::DoNotOptimize(GTL_GetString("big", "KEY" + std::to_string(state.range(0) - 1)));
  }
  state.counters["keys"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LanguageFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SelectRequest(benchmark::State& state) {
  const std::string text = RequestOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Network::TPostArray post;
    post.ParseStream(text);
    std::size_t read = 0;
    while (post.HasKey(std::to_string(read))) benchmark::DoNotOptimize(post.GetText(std::to_string(read++)));
    benchmark::DoNotOptimize(read);
  }
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SelectRequest)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
