#include "linker/driver/link_driver.h"
#include "support/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = marlkit::start_program(argc, argv, "vk");
  marlkit::vk::link_driver(arguments).run();
}
