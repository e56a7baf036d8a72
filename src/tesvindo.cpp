// Entry point: runs the batch over the definition files named on the command line, in
// the progress window or on the terminal.

#include <string>
#include <vector>

#include "ui/window/front_end.h"

int main(int argc, char** argv) {
  return tesvindo::fnRunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
