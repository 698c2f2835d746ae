// Benchmark main: runs Google Benchmark as usual and then prints, for every
// case benchmarked as ".../ours" beside ".../peer" (or ".../peer:NAME"), the
// ratio of the peer's best time to ours.  Ratios above 1 mean we are faster.
//
// Peers that choose their vector code at run time (libjpeg-turbo) run as
// installed, with the best code this processor has.  ZYR_PEER_SSE2=1 holds
// libjpeg-turbo to its SSE2 code for the whole run, to compare like with like
// against the baseline build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.run_name.str();
      for (const char* suffix : {"/manual_time", "/real_time", "/process_time"}) {
        const std::string tail(suffix);
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
          name.resize(name.size() - tail.size());
      }
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      const std::string side = name.substr(slash + 1), kase = name.substr(0, slash);
      const double t = run.GetAdjustedRealTime();
      auto& best = side == "ours" ? ours_[kase] : peers_[kase][side];
      best = best == 0 ? t : std::min(best, t);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-60s %12s %12s %8s\n", "case", "ours", "peer", "peer/ours");
    for (const auto& [kase, peers] : peers_) {
      const auto it = ours_.find(kase);
      if (it == ours_.end()) continue;
      for (const auto& [side, t] : peers)
        std::printf("%-60s %12.1f %12.1f %8.2f  (%s)\n", kase.c_str(), it->second, t, t / it->second,
                    side.c_str());
    }
  }

 private:
  std::map<std::string, double> ours_;
  std::map<std::string, std::map<std::string, double>> peers_;
};

}  // namespace

int main(int argc, char** argv) {
  // Read by libjpeg-turbo once, at its first call.
  if (const char* sse2 = std::getenv("ZYR_PEER_SSE2"); sse2 && *sse2 == '1') setenv("JSIMD_FORCESSE2", "1", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
