/*
 * The help's start page, as ShareFile gives it for "help/index.html".
 */
#include "ui/help/help_file.h"

#include "platform/data_folder.h"

namespace pelko {

std::filesystem::path HelpFile() {
    return ShareFile("help/index.html");
}

} // namespace pelko
