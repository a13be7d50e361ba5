#include "engine/Debug.h"

int main() {
    engine::Debug::Log("Pairpath");
    return 0;
}
