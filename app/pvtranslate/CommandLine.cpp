/*
 * Turns the program's arguments into a TranslateOptions value and rejects combinations that make
 * no sense. ParseCommandLine walks the arguments once: bare words, "-" and everything after "--"
 * go to the file list, and each option takes its value from an "=" suffix or from the next
 * argument. ParseLanguage and ParsePort check those values. After the walk, a chain of
 * cross-checks rejects options that need or exclude one another, and the first conflict found
 * gives the message. kUsage is the text printed with a usage error or for --help.
 */
#include "app/pvtranslate/CommandLine.h"

#include <array>
#include <charconv>
#include <utility>

namespace pv {

// Printed after every usage error and for --help; the ids listed beside the codes are the same
// pairs that ParseLanguage accepts.
const char* const kUsage =
    "Usage: pvtranslate [--from LANG] [--to LANG] [--data DIR] [--filter NAME] [FILE...]\n"
    "       pvtranslate [--from LANG] [--to LANG] [--data DIR] --serve [--port N]\n"
    "       pvtranslate --filters\n"
    "       pvtranslate [--from LANG] [--data DIR] --analyse [FILE...]\n"
    "       pvtranslate [--data DIR] --forms WORD [--lang LANG]\n"
    "       pvtranslate [--to LANG] [--data DIR] --describe WORD [--ui LANG]\n"
    "Translates each line of the files (or of standard input) and writes the\n"
    "translation to standard output, line by line, in UTF-8. A file whose\n"
    "extension is the one a filter plug-in names (such as .srt) goes through\n"
    "that plug-in, and its finished document is written instead.\n"
    "\n"
    "  --to LANG      target language: en bg tr de es fr it ru, or the language\n"
    "                 id 1 2 3 4 5 6 7 9 (default: bg)\n"
    "  --from LANG    the language of the text, as for --to: words are read only\n"
    "                 in it (numbers and names in any); without it, each\n"
    "                 sentence is read in the language that reads most of it\n"
    "  --data DIR     folder that holds the DATA folder (default: the folder of\n"
    "                 the program)\n"
    "  --filter NAME  translate every file as a document through the filter\n"
    "                 plug-in NAME: its listed name (\"Subtitles (.srt)\") or its\n"
    "                 library name (srtfilter)\n"
    "  --filters      list the filter plug-ins in the folder Filter beside the\n"
    "                 program\n"
    "  --serve        run the HTTP translation service on 127.0.0.1 until\n"
    "                 interrupted; --to gives the language of requests that\n"
    "                 name none\n"
    "  --port N       the service's port (default: 4357; 0: any free port)\n"
    "  --analyse      print the language of each sentence of the files (or of\n"
    "                 standard input) and every reading of each token that\n"
    "                 translation keeps: word id, form, part of speech,\n"
    "                 language, weight and the values with their grammar labels\n"
    "  --forms WORD   print each word that WORD can be a form of: its lemma with\n"
    "                 labels and language, then its forms with their labels\n"
    "  --lang LANG    with --forms: list only the words of this language\n"
    "  --describe WORD  print the dictionary entry of a word or collocation:\n"
    "                 its readings by language and meaning, with their labels\n"
    "                 and their translations into the --to language\n"
    "  --ui LANG      with --describe: the language of the explanations, en, bg\n"
    "                 or fr (default: en)\n"
    "  --help         show this text\n";

std::optional<int> ParseLanguage(std::string_view text) {
    // Each code and its number name the same language, so "fr" and "6" both give 6; 8 has no
    // entry, so "8" gives nothing.
    static constexpr std::array<std::pair<std::string_view, int>, 8> kCodes{{
        {"en", 1}, {"bg", 2}, {"tr", 3}, {"de", 4}, {"es", 5}, {"fr", 6}, {"it", 7}, {"ru", 9},
    }};
    for (const auto& [code, id] : kCodes) {
        // Compares the text with both spellings of each entry in turn; an empty or unknown text,
        // or a code in upper case such as "EN", matches none and falls through to nullopt.
        if (text == code || text == std::to_string(id)) return id;
    }
    return std::nullopt;
}

namespace {

// Accepts only a whole decimal number from 0 to 65535. "80x" stops before the end, "-1" parses but
// is below 0, and "70000" is above the range. A number too large for int sets an error code. Each
// of these gives nullopt.
std::optional<int> ParsePort(const std::string& text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || port < 0 ||
        port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

std::optional<TranslateOptions> ParseCommandLine(const std::vector<std::string>& args,
                                                 std::string& error) {
    TranslateOptions options;
    // onlyFiles becomes true after "--". The other flags record that --port, --lang or --ui
    // appeared, because --port and --ui can be given their default values, which the values alone
    // cannot show.
    bool onlyFiles = false;
    bool portGiven = false;
    bool langGiven = false;
    bool uiGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A lone "-" (standard input), an empty argument and any word not starting with '-' are
        // files, kept in order; after "--" even "--to" is taken as a file name.
        if (onlyFiles || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        std::string value;
        bool hasValue = false;
        // Only a long option splits, and only at its first '='. "--to=fr" becomes arg "--to" with
        // value "fr", and "--data=a=b" keeps "a=b". A short option such as "-h=x" is left whole
        // and reported as unknown.
        if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        }
        // Uses the '=' value when there was one; otherwise it consumes the next argument whatever
        // it looks like, so "--to --from" takes "--from" as the language. At the end of the list
        // it sets the error instead.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--to") {
            if (!takeValue()) return std::nullopt;
            std::optional<int> language = ParseLanguage(value);
            if (!language) {
                error = "unknown language '" + value + "' (use en bg tr de es fr it ru or 1-7, 9)";
                return std::nullopt;
            }
            options.language = *language;
        } else if (arg == "--from") {
            if (!takeValue()) return std::nullopt;
            std::optional<int> language = ParseLanguage(value);
            // Russian (9) is accepted as a target language but refused as a source language.
            if (!language || *language == 9) {
                error = "unknown source language '" + value + "' (use en bg tr de es fr it or 1-7)";
                return std::nullopt;
            }
            options.sourceLanguage = *language;
        } else if (arg == "--data") {
            if (!takeValue()) return std::nullopt;
            options.dataDir = value;
        } else if (arg == "--filter") {
            if (!takeValue()) return std::nullopt;
            // An empty name, as from "--filter=", is refused here because an empty filter field
            // means "no filter" in the checks below and in the caller.
            if (value.empty()) {
                error = "option --filter needs a filter name";
                return std::nullopt;
            }
            options.filter = value;
        } else if (arg == "--filters") {
            options.listFilters = true;
        } else if (arg == "--serve") {
            options.serve = true;
        } else if (arg == "--analyse") {
            options.analyse = true;
        } else if (arg == "--forms") {
            if (!takeValue()) return std::nullopt;
            options.forms = value;
        } else if (arg == "--lang") {
            if (!takeValue()) return std::nullopt;
            std::optional<int> language = ParseLanguage(value);
            if (!language) {
                error = "unknown language '" + value + "' (use en bg tr de es fr it ru or 1-7, 9)";
                return std::nullopt;
            }
            options.formsLanguage = *language;
            langGiven = true;
        } else if (arg == "--describe") {
            if (!takeValue()) return std::nullopt;
            options.describe = value;
        } else if (arg == "--ui") {
            if (!takeValue()) return std::nullopt;
            std::optional<int> language = ParseLanguage(value);
            // A nullopt from an unknown code compares unequal to every id, so it fails this test
            // too and is never dereferenced below.
            if (language != 1 && language != 2 && language != 6) {
                error = "unknown interface language '" + value + "' (use en bg fr or 1, 2, 6)";
                return std::nullopt;
            }
            options.interfaceLanguage = *language;
            uiGiven = true;
        } else if (arg == "--port") {
            if (!takeValue()) return std::nullopt;
            std::optional<int> port = ParsePort(value);
            if (!port) {
                error = "invalid port '" + value + "' (use 0-65535)";
                return std::nullopt;
            }
            options.port = *port;
            portGiven = true;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // --help wins over everything: no cross-check runs, so the usage is printed even when the
    // other options contradict each other.
    if (options.help) return options;
    if (portGiven && !options.serve) {
        error = "option --port needs --serve";
        return std::nullopt;
    }
    if (options.serve &&
        (!options.files.empty() || !options.filter.empty() || options.listFilters)) {
        error = "--serve takes no FILE, --filter or --filters";
        return std::nullopt;
    }
    // forms is an optional, so these tests ask whether --forms was given at all, even with an
    // empty word.
    if (langGiven && !options.forms) {
        error = "option --lang needs --forms";
        return std::nullopt;
    }
    // The checks run in a fixed order, so when several conflicts exist the message names the first
    // one met; --analyse with FILE arguments passes, since it reads those files.
    if ((options.analyse || options.forms) &&
        (options.serve || !options.filter.empty() || options.listFilters ||
         (options.analyse && options.forms))) {
        error = "--analyse and --forms take no --serve, --filter, --filters or each other";
        return std::nullopt;
    }
    // ParseLanguage never returns 0, so a nonzero sourceLanguage means --from was given.
    if (options.sourceLanguage != 0 && (options.forms || options.describe || options.listFilters)) {
        error = "--from takes no --forms, --describe or --filters";
        return std::nullopt;
    }
    if (uiGiven && !options.describe) {
        error = "option --ui needs --describe";
        return std::nullopt;
    }
    if (options.describe && (!options.files.empty() || options.serve || !options.filter.empty() ||
                             options.listFilters || options.analyse || options.forms)) {
        error = "--describe takes no FILE, --serve, --filter, --filters, --analyse or --forms";
        return std::nullopt;
    }
    if (options.forms && !options.files.empty()) {
        error = "--forms takes no FILE";
        return std::nullopt;
    }
    if (options.listFilters && (!options.files.empty() || !options.filter.empty())) {
        error = "--filters takes no FILE or --filter";
        return std::nullopt;
    }
    return options;
}

}  // namespace pv
