// The browser cannot load a program file, so its programs carry the black-box programs they start
// linked in, registered under their file names before the main sequence runs.
#include "calculator/calculator.h"
#include "platform/launcher/program_launcher.h"

namespace frame {

void link_in_programs(platform::ProgramLauncher& programs) { calculator::link_in(programs); }

}  // namespace frame
