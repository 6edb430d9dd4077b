// Times the live statistics sampler on this machine: primes it, takes the samples 0.2 s apart
// (as the Status page does at its fastest), and prints the medians of wall and processor time
// per sample, to set beside `top -b -n 1` under /usr/bin/time.
#include "platform/system/ProcessTimes.h"
#include "status/SystemStatsSampler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::atoi(argv[1]) : 20;
    if (samples < 1) {
        std::fprintf(stderr, "usage: %s [samples]\n", argv[0]);
        return 2;
    }
    corvane::SystemStatsSampler sampler;
    sampler.sample();

    std::vector<double> wall;
    std::vector<double> processor;
    qsizetype groups = 0;
    for (int index = 0; index < samples; ++index) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double processorStart = processorMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        const corvane::SystemStatsReading reading = sampler.sample();
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        processor.push_back(processorMilliseconds() - processorStart);
        groups = reading.processes.size();
    }
    const qsizetype processes = corvane::readEveryProcessTimes().size();
    std::printf("processes=%lld groups=%lld sample_ms_median=%.3f sample_cpu_ms_median=%.3f\n",
                static_cast<long long>(processes), static_cast<long long>(groups), medianOf(wall), medianOf(processor));
    return 0;
}
