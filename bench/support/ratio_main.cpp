// Benchmark main: runs Google Benchmark as usual and then prints, for every
// case benchmarked as ".../ours" beside ".../peer" (or ".../peer:NAME"), the
// ratio of the peer's best time to ours.  Ratios above 1 mean we are faster.
#include <benchmark/benchmark.h>

#include <algorithm>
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
      const std::string name = run.run_name.str();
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
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
