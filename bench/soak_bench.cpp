// Soak: many casual contests in one process, played through the headless runner from the game's first
// scene, each one dressed, judged and left for the next. Prints the peak memory and the time a contest took
// at 10 %, 50 % and 100 % of the run, so growth shows as a ratio (1.0 = flat), and the heap in use beside it,
// which tells memory still held from memory the allocator merely keeps.
//
//   STYLEDUEL_SOAK_CONTESTS=N   contests in the run (default 500)
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "sim/Runner.h"
#include "support/CasualScripts.h"

namespace {

using Clock = std::chrono::steady_clock;

// One contest: into the casual mode, the required four on, preview, submit, the judging and the reward.
const std::string kContest = std::string(
                                 "load CasualMode\n"
                                 "wait 5\n") +
                             sd::test::kCasualDressAndPreview +
                             "tap /Canvas/PreviewPanel/Submit\n"
                             "wait 40\n";

// Kilobytes from /proc/self/status ("VmHWM" peak resident, "VmRSS" resident now).
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string k;
  long v = 0;
  while (in >> k) {
    if (k == std::string(key) + ":") {
      in >> v;
      return v;
    }
    in.ignore(1 << 12, '\n');
  }
  return -1;
}

struct Sample {
  int contests = 0;
  double msPerContest = 0;  // of the contests since the previous sample
  long peakKb = 0, rssKb = 0;
  double heapMb = 0;  // bytes the allocator has handed out and not had back
};

void BM_Soak(benchmark::State& state) {
  const char* env = std::getenv("STYLEDUEL_SOAK_CONTESTS");
  const int n = env && *env ? std::max(10, std::atoi(env)) : 500;
  const int lines = [] {
    int count = 0;
    for (char c : kContest) count += c == '\n';
    return count;
  }();
  std::string script;
  for (int i = 0; i < n; ++i) script += kContest;
  const std::vector<int> marks = {n / 10, n / 2, n};

  for (auto _ : state) {
    std::vector<Sample> samples;
    auto last = Clock::now();
    int lastContests = 0;
    sd::sim::Options opt;
    opt.afterLine = [&](int line) {
      if (line % lines != 0) return;
      const int done = line / lines;
      if (std::find(marks.begin(), marks.end(), done) == marks.end()) return;
      const auto now = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - last).count();
      const struct mallinfo2 heap = mallinfo2();
      samples.push_back({done, ms / (done - lastContests), StatusKb("VmHWM"), StatusKb("VmRSS"),
                         double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)});
      last = now;
      lastContests = done;
    };
    sd::Log::SetStderr(false);
    sd::sim::Result r = sd::sim::Run(script, opt);
    sd::Log::SetStderr(true);
    if (!r.ok) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    if (samples.size() != marks.size()) {
      state.SkipWithError("the run did not reach every mark");
      return;
    }
    std::printf("\n%-10s %10s %14s %10s %10s %10s\n", "contests", "at", "ms/contest", "peak MB", "RSS MB", "heap MB");
    const char* at[] = {"10 %", "50 %", "100 %"};
    for (size_t i = 0; i < samples.size(); ++i)
      std::printf("%-10d %10s %14.1f %10.1f %10.1f %10.2f\n", samples[i].contests, at[i], samples[i].msPerContest,
                  samples[i].peakKb / 1024.0, samples[i].rssKb / 1024.0, samples[i].heapMb);
    const Sample &first = samples.front(), &end = samples.back();
    std::printf("growth 10 %% -> 100 %%: peak x%.2f, time per contest x%.2f\n\n",
                double(end.peakKb) / double(first.peakKb), end.msPerContest / first.msPerContest);
    state.counters["contests"] = n;
    state.counters["ms_per_contest_10"] = first.msPerContest;
    state.counters["ms_per_contest_100"] = end.msPerContest;
    state.counters["peak_mb_10"] = first.peakKb / 1024.0;
    state.counters["peak_mb_100"] = end.peakKb / 1024.0;
    state.counters["heap_mb_10"] = first.heapMb;
    state.counters["heap_mb_100"] = end.heapMb;
    state.counters["peak_growth"] = double(end.peakKb) / double(first.peakKb);
  }
}
BENCHMARK(BM_Soak)->Name("Soak/CasualContests")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
