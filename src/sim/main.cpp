// styleduel-sim: the headless runner (see sim/Runner.h).
#include "sim/Runner.h"

int main(int argc, char** argv) { return sd::sim::Main(argc, argv); }
