// Builds the tables of the 3x3x3 engine and writes them into the folder given as the only
// argument (the build's resources/Classic).
#include <chrono>
#include <cstdio>
#include <exception>

#include "engines/classic/table_builder.h"
#include "engines/classic/table_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const Classic::CoordCubeTables tables = Classic::CoordCubeBuildTables::buildAll();
        Classic::writeTables(tables, argv[1]);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("classic tables: %zu tables written to %s in %.2f s\n", Classic::TABLE_COUNT,
                    argv[1], seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "classic tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
