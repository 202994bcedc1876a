// pvtranslate: translates text or files through the engine, line by line or
// as documents through a filter plug-in, or serves translations over HTTP.
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/pvtranslate/CommandLine.h"
#include "app/pvtranslate/DataTools.h"
#include "app/pvtranslate/DocumentTranslator.h"
#include "app/pvtranslate/LineTranslator.h"
#include "engine/DescribeWord.h"
#include "engine/Engine.h"
#include "filters/FilterHost.h"
#include "integrations/HttpService.h"
#include "textutil/TextConvert.h"

namespace {

// The command line speaks English.
constexpr int kInterfaceLanguage = 1;

// The folder of the running program, with a trailing separator.
std::string ProgramFolder() {
    // readlink does not end the text with a zero, so exactly n bytes are taken. A failure gives
    // "./", and the result keeps everything up to and including the last '/'.
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1);
}

// Prints the message with the program's prefix and hands back the status, so callers can return
// Fail(...) directly; main uses 2 for usage errors and 1 for the rest.
int Fail(const std::string& message, int status) {
    std::cerr << "pvtranslate: " << message << "\n";
    return status;
}

// Prints one tab-separated line per filter: name, library name, version and description.
// "/x/Filter/srtfilter.so" gives the library name "srtfilter", the form the usage text names for
// --filter. Discovery that finds nothing prints the no-filters message and exits with 1.
int ListFilters(const std::string& programFolder) {
    pv::FilterHost host;
    if (!host.Discover(programFolder))
        return Fail(pv::Utf8Encode(pv::NoFiltersMessage(kInterfaceLanguage)), 1);
    for (const pv::FilterInfo& info : host.Filters()) {
        std::string library = info.path.substr(info.path.rfind('/') + 1);
        library = library.substr(0, library.rfind(".so"));
        std::cout << pv::Utf8Encode(info.name) << "\t" << library << "\t"
                  << pv::Utf8Encode(info.version) << "\t" << pv::Utf8Encode(info.description)
                  << "\n";
    }
    return 0;
}

// Serves until SIGINT or SIGTERM.
int Serve(int port, int language) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the service's threads start, so that they inherit it
    // and the signal reaches sigwait below.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // The lambda gives every request that names no language the --to language.
    pv::HttpService service([language] { return language; });
    if (!service.Start(port)) return 1;
    // Port() is printed rather than the requested port, since a requested 0 lets the service pick
    // one.
    std::cerr << "pvtranslate: serving on http://127.0.0.1:" << service.Port() << "/" << std::endl;
    int signal = 0;
    // Waits here until SIGINT or SIGTERM arrives, then stops the service and exits with 0.
    sigwait(&stop, &signal);
    service.Stop();
    return 0;
}

bool ReadAll(const std::string& file, std::string& bytes) {
    if (file == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
        // Only bad() counts as failure, because reaching the end of input is expected when reading
        // everything.
        return !std::cin.bad();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Discovers the filters when first needed.
class Filters {
public:
    explicit Filters(std::string programFolder) : programFolder_(std::move(programFolder)) {}
    pv::FilterHost& Host() {
        // discovered_ is set even when Discover fails, so discovery runs at most once per object.
        if (!discovered_) host_.Discover(programFolder_);
        discovered_ = true;
        return host_;
    }
    // The filter whose listed extension is the file's, or -1.
    int ForFile(const std::string& file) {
        std::size_t dot = file.rfind('.');
        // Standard input, a name without a dot and a dot that belongs to a folder ("a.d/file")
        // have no extension. ".SRT" is lowered to ".srt" before the comparison, and the first
        // matching filter wins.
        if (file == "-" || dot == std::string::npos || file.find('/', dot) != std::string::npos)
            return -1;
        std::string extension = file.substr(dot);
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto& filters = Host().Filters();
        for (std::size_t k = 0; k < filters.size(); ++k)
            if (pv::FilterExtension(filters[k].name) == extension) return static_cast<int>(k);
        return -1;
    }

private:
    std::string programFolder_;
    pv::FilterHost host_;
    bool discovered_ = false;
};

int TranslateFile(pv::FilterHost& host, int filter, const std::string& file) {
    host.Select(filter);
    // The plug-in is bound before the file is read; a failing bind names the library path.
    if (!host.Bind()) return Fail(pv::Utf8Encode(pv::BindingFailedMessage(host.BoundPath())), 1);
    std::string bytes, document, error;
    const std::string name = file == "-" ? "standard input" : file;
    if (!ReadAll(file, bytes)) return Fail("cannot open " + file, 1);
    bool ok = pv::TranslateDocument(*host.Bound(), bytes, name, document, error);
    // The plug-in is unloaded after each document, whether or not the translation succeeded.
    host.Unload();
    if (!ok) return Fail(error, 1);
    std::cout << document;
    std::cout.flush();
    return 0;
}

// --describe: the dictionary entry, with this platform's line ends.
int Describe(const std::string& word, int interfaceLanguage) {
    if (pv::FindInvalidUtf8(word) != std::string::npos) return Fail("the word is not UTF-8 text", 1);
    std::string text = pv::Utf8Encode(pv::DescribeWord(pv::Utf8Decode(word), interfaceLanguage));
    // Removing every carriage return leaves '\n' line ends. Leading blank lines are dropped, and a
    // final newline is added when it is missing.
    std::erase(text, '\r');
    text.erase(0, text.find_first_not_of('\n'));
    if (text.empty() || text.back() != '\n') text += '\n';
    std::cout << text;
    std::cout.flush();
    return std::cout.good() ? 0 : Fail("cannot write the description", 1);
}

// --analyse and --forms: only the analysis tables are loaded, not the engine.
int RunDataTool(pv::TranslateOptions& options, const std::string& programFolder) {
    // An empty --data means the program's folder; a '/' is appended when missing, so dataDir
    // always ends with a separator.
    std::string dataDir = options.dataDir.empty() ? programFolder : options.dataDir;
    if (dataDir.back() != '/') dataDir += '/';
    std::string error;
    if (!pv::LoadAnalysisTables(dataDir, error)) return Fail(error, 1);
    std::ios::sync_with_stdio(false);
    if (options.forms) {
        pv::WriteWordForms(pv::Utf8Decode(*options.forms), options.formsLanguage, std::cout);
    } else {
        if (options.files.empty()) options.files.push_back("-");
        for (const std::string& file : options.files) {
            std::string bytes;
            if (!ReadAll(file, bytes)) return Fail("cannot open " + file, 1);
            // Each file is checked before it is analysed; the first bad one ends the run, after
            // the output of the files before it has been written.
            if (pv::FindInvalidUtf8(bytes) != std::string::npos)
                return Fail((file == "-" ? std::string("standard input") : file) + " is not UTF-8 text", 1);
            pv::WriteAnalysis(pv::Utf8Decode(bytes), options.sourceLanguage, std::cout);
        }
    }
    std::cout.flush();
    return std::cout.good() ? 0 : Fail("cannot write the output", 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<pv::TranslateOptions> options =
        pv::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    // A usage error exits with 2 and prints the usage text after the message.
    if (!options) return Fail(error + "\n" + pv::kUsage, 2);
    if (options->help) {
        std::cout << pv::kUsage;
        return 0;
    }
    const std::string programFolder = ProgramFolder();
    // Listing filters and the data tools return before the engine starts, so they work without
    // loading it.
    if (options->listFilters) return ListFilters(programFolder);

    if (options->analyse || options->forms) return RunDataTool(*options, programFolder);

    Filters filters(programFolder);
    int chosen = -1;
    if (!options->filter.empty()) {
        // An unknown --filter name is reported before the dictionary data is loaded.
        chosen = filters.Host().Find(options->filter);
        if (chosen < 0) return Fail("no filter named '" + options->filter + "' (see --filters)", 1);
    }

    std::string dataDir = options->dataDir.empty() ? programFolder : options->dataDir;
    if (dataDir.back() != '/') dataDir += '/';
    if (!pv::FindDataFolder(dataDir, error)) return Fail(error, 1);
    if (!pv::StartEngine(dataDir)) return Fail("cannot load the dictionary data in " + dataDir, 1);
    // The languages go into shared engine state before any mode uses the engine.
    pv::TargetLanguage = options->language;
    pv::SourceLanguage = options->sourceLanguage;
    if (options->serve) return Serve(options->port, options->language);
    if (options->describe) return Describe(*options->describe, options->interfaceLanguage);

    std::ios::sync_with_stdio(false);
    if (options->files.empty()) options->files.push_back("-");
    for (const std::string& file : options->files) {
        // A --filter choice applies to every file. Otherwise the extension decides, and standard
        // input, having no extension, is translated line by line.
        int filter = chosen >= 0 ? chosen : filters.ForFile(file);
        if (filter >= 0) {
            // A failing document ends the run with its status; later files are not translated.
            if (int status = TranslateFile(filters.Host(), filter, file)) return status;
            continue;
        }
        bool ok;
        if (file == "-") {
            ok = pv::TranslateLines(std::cin, "standard input", std::cout, error);
        } else {
            std::ifstream in(file, std::ios::binary);
            if (!in) return Fail("cannot open " + file, 1);
            ok = pv::TranslateLines(in, file, std::cout, error);
        }
        if (!ok) return Fail(error, 1);
    }
    // Output errors are checked only once, at the end, after every file.
    return std::cout.good() ? 0 : Fail("cannot write the translation", 1);
}
