#include <cstdio>

#include "engine/Log.h"

int main() {
    engine::Log::Info("quorvale-client: no scenes yet");
    return 0;
}
