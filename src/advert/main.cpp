// The program's entry: the advert runs once and the program ends.
#include "advert/advert.h"
#include "display/platform.h"

int main(int argc, char** argv) {
    platform_start(argc, argv);
    run_advert();
    return platform_exit();
}
