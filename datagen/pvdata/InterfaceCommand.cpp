// pvdata interface [--out FILE] SOURCE
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "datagen/InterfaceTextWriter.h"
#include "datagen/pvdata/Commands.h"

namespace pv {

int RunInterface(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string target = ProgramFolder() + "/data/interface.dat";
    std::string source;
    bool usable = true;
    // The first argument not starting with -- is the source. A second such argument, any other
    // option, or --out with nothing after it makes the call a usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            target = args[++i];
        else if (source.empty() && args[i].rfind("--", 0) != 0)
            source = args[i];
        else
            usable = false;
    }
    if (!usable || source.empty()) {
        err << "usage: pvdata interface [--out FILE] SOURCE\n";
        return 2;
    }
    // The file is read whole in binary mode, so line ends reach the compiler as stored.
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        err << "pvdata interface: cannot open " << source << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const std::vector<ComponentTrRec> rows = CompileInterfaceSource(text.str());
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        // A bare file name has no parent folder to create.
        if (!folder.empty()) std::filesystem::create_directories(folder);
        WriteInterfaceTexts(target, rows);
        out << "wrote " << rows.size() << " interface texts to " << target << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "pvdata interface: " << source << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace pv
