// Drives and flies every vehicle of the open world for a long time and reports whether
// anything left the world, went under the ground, or was left without controls.
//
//   soak_vehicles [--minutes M] [--seed N] [--only NAME]
//
// Ten minutes of game time per vehicle kind by default; the exit code is 0 when nothing went
// wrong, 1 when something did (the first problems are listed), 2 on a bad option.

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "scenes/RegisterSceneTypes.h"
#include "scenes/VehicleSoak.h"

namespace {

bool ReadNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0.0;
}

int Usage() {
    std::cerr << "usage: soak_vehicles [--minutes M] [--seed N] [--only NAME]\n"
                 "  vehicle kinds:";
    for (const std::string& name : varn::VehicleSoak::KindNames()) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    varn::RegisterSceneTypes();
    varn::VehicleSoak::Options options;
    options.secondsPerKind = 600.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double number = 0.0;
        if (i + 1 >= argc) return Usage();
        if (arg == "--minutes" && ReadNumber(argv[i + 1], number)) {
            options.secondsPerKind = number * 60.0;
        } else if (arg == "--seed" && ReadNumber(argv[i + 1], number)) {
            options.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--only") {
            options.only = argv[i + 1];
        } else {
            return Usage();
        }
        ++i;
    }
    const auto started = std::chrono::steady_clock::now();
    options.progress = [&](const std::string& kind) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        std::cerr << "  " << kind << " done (" << std::fixed << std::setprecision(1) << spent.count() << " s)\n";
    };
    const varn::VehicleSoak::Report report = varn::VehicleSoak::Run(options);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;

    std::cout << std::fixed << std::setprecision(1);
    std::cout << "kind     game s  top speed km/h  highest  farthest\n";
    for (const auto& kind : report.kinds) {
        std::cout << std::left << std::setw(8) << kind.name << std::right << std::setw(7) << kind.seconds
                  << std::setw(16) << kind.topSpeed * 3.6f << std::setw(9) << kind.highest << std::setw(10)
                  << kind.farthest << '\n';
    }
    std::cout << report.frames << " frames, " << report.gameSeconds << " s of game time in " << wall.count()
              << " s; bodies brought back by the world's bounds: " << report.broughtBack
              << "; problems: " << report.problemCount << '\n';
    for (const std::string& problem : report.problems) std::cout << "  " << problem << '\n';
    return report.Ok() ? 0 : 1;
}
