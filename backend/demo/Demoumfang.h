#pragma once

#include <string>

// What a first start makes beyond the demo data, from the start options.
struct TDemoumfang {
    long long Massendaten = 0;  // further projects of "10001" (--massendaten)
    long long Grossprojekt = 0; // positions of the benchmark project (--grossprojekt)
    std::string Testkennung;    // the fixtures' workstation identity (--testprojekte)
};
