// A small stand-in for libFuzzer's main, for compilers without libFuzzer (the normal g++
// build). It replays every file of the seed corpus folders given on the command line, then a
// bounded number of deterministic pseudo-random mutations of them, through the target's
// LLVMFuzzerTestOneInput. There is no coverage feedback; the point is that `make test` runs
// every reader of outside data over malformed input on every build, under ASan in the asan
// build. Long runs use the real libFuzzer build (see README.md).
//
//   <target> [-runs=N] [-seed=S] [-max_len=N] [-dict=FILE] [corpus folder or file ...]
//
// After a crash, "crash-<target>" in the current folder holds the input that caused it; pass
// that file to replay it.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// splitmix64: tiny, deterministic across platforms.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state;
};

// Tokens worth splicing into text formats when no dictionary is given.
const char* const builtInTokens[] = {
    "{",
    "}",
    "[",
    "]",
    "\"",
    ":",
    ",",
    "\\",
    "\\u0000",
    "\\ud800",
    "true",
    "false",
    "null",
    "0",
    "-0",
    "1",
    "-1",
    "0.5",
    "-0.0",
    "1e308",
    "1e309",
    "-1e309",
    "1e-400",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775808",
    "1.7976931348623157e308",
    "3.4028236e38",
    "NaN",
    "Infinity",
    "<",
    ">",
    "</",
    "/>",
    "<dict>",
    "</dict>",
    "<key>",
    "</key>",
    "<string>",
    "</string>",
    "<integer>",
    "<real>",
    "<array>",
    "<true/>",
    "{0,0}",
    "{{0,0},{1,1}}",
    "&amp;",
    "\xff",
    "\xc3\xa9",
    "\n",
    " ",
};

// Reads a libFuzzer dictionary: one "value" per line, optionally name="value", with \\, \"
// and \xNN escapes; lines starting with # are comments.
std::vector<Bytes> readDictionary(const std::string& path) {
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fuzz driver: cannot read dictionary %s\n", path.c_str());
        return tokens;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::size_t open = line.find('"');
        std::size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) {
            continue;
        }
        Bytes token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                char c = line[++i];
                if (c == 'x' && i + 2 < close) {
                    token.push_back(
                        static_cast<std::uint8_t>(std::stoi(line.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    token.push_back(static_cast<std::uint8_t>(c));
                }
            } else {
                token.push_back(static_cast<std::uint8_t>(line[i]));
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Bytes readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each input is written to "crash-<target>" before it runs and the file is removed after a
// clean finish, so whatever kills the process (a signal, a sanitizer's exit), the file left
// behind is the input that did it.
std::string crashFile;
int crashFd = -1;

// One open file rewritten in place: cheap enough to do before every input.
void saveInput(const Bytes& input) {
    if (crashFd < 0) {
        return;
    }
    if (::pwrite(crashFd, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size()) ||
        ::ftruncate(crashFd, static_cast<off_t>(input.size())) != 0) {
        std::fprintf(stderr, "fuzz driver: cannot write %s\n", crashFile.c_str());
    }
}

void mutate(Bytes& input, Random& random, const std::vector<Bytes>& pool,
            const std::vector<Bytes>& tokens, std::size_t maxLength) {
    const std::size_t steps = 1 + random.below(4);
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t size = input.size();
        switch (random.below(9)) {
        case 0: // flip a bit
            if (size) {
                input[random.below(size)] ^= static_cast<std::uint8_t>(1u << random.below(8));
            }
            break;
        case 1: // any byte
            if (size) {
                input[random.below(size)] = static_cast<std::uint8_t>(random.next());
            }
            break;
        case 2: // a structural character of the text formats
            if (size) {
                static const char structural[] = "{}[]\":,.-+eE0123456789 \\tfnul<>/";
                input[random.below(size)] =
                    static_cast<std::uint8_t>(structural[random.below(sizeof structural - 1)]);
            }
            break;
        case 3:
        case 4: { // insert a token
            const Bytes& token = tokens[random.below(tokens.size())];
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(random.below(size + 1)),
                         token.begin(), token.end());
            break;
        }
        case 5: // erase a range
            if (size) {
                std::size_t from = random.below(size);
                std::size_t length = 1 + random.below(std::min<std::size_t>(size - from, 16));
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + length));
            }
            break;
        case 6: // repeat a range somewhere (nesting, long numbers)
            if (size) {
                std::size_t from = random.below(size);
                std::size_t length = 1 + random.below(std::min<std::size_t>(size - from, 32));
                Bytes chunk(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + length));
                std::size_t times = 1 + random.below(8);
                for (std::size_t t = 0; t < times; ++t) {
                    input.insert(input.begin() +
                                     static_cast<std::ptrdiff_t>(random.below(input.size() + 1)),
                                 chunk.begin(), chunk.end());
                }
            }
            break;
        case 7: // splice in part of another input
            if (!pool.empty()) {
                const Bytes& other = pool[random.below(pool.size())];
                if (!other.empty()) {
                    std::size_t from = random.below(other.size());
                    std::size_t length = 1 + random.below(other.size() - from);
                    input.insert(input.begin() +
                                     static_cast<std::ptrdiff_t>(random.below(size + 1)),
                                 other.begin() + static_cast<std::ptrdiff_t>(from),
                                 other.begin() + static_cast<std::ptrdiff_t>(from + length));
                }
            }
            break;
        case 8: // cut the end off
            if (size) {
                input.resize(random.below(size));
            }
            break;
        }
        if (input.size() > maxLength) {
            input.resize(maxLength);
        }
    }
}

void run(const Bytes& input) {
    saveInput(input);
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    long long runs = 10000;
    std::uint64_t seed = 1;
    std::size_t maxLength = 1 << 16;
    std::vector<std::string> inputsToRead;
    std::vector<Bytes> tokens;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::atoll(arg.c_str() + 6);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        } else if (arg.rfind("-max_len=", 0) == 0) {
            maxLength = std::strtoull(arg.c_str() + 9, nullptr, 10);
        } else if (arg.rfind("-dict=", 0) == 0) {
            tokens = readDictionary(arg.substr(6));
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "fuzz driver: ignoring option %s\n", arg.c_str());
        } else {
            inputsToRead.push_back(arg);
        }
    }
    for (const char* token : builtInTokens) {
        tokens.emplace_back(token, token + std::strlen(token));
    }

    crashFile = "crash-" + fs::path(argv[0]).filename().string();
    crashFd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);

    std::vector<Bytes> corpus;
    for (const std::string& name : inputsToRead) {
        std::error_code ec;
        if (fs::is_directory(name, ec)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(name, ec)) {
                if (entry.is_regular_file(ec)) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end()); // the same order on every machine
            for (const fs::path& file : files) {
                corpus.push_back(readWhole(file));
            }
        } else if (fs::is_regular_file(name, ec)) {
            corpus.push_back(readWhole(name));
        } else {
            std::fprintf(stderr, "fuzz driver: no corpus at %s\n", name.c_str());
        }
    }

    const auto start = std::chrono::steady_clock::now();
    run(Bytes());
    for (const Bytes& input : corpus) {
        run(input);
    }

    // Mutants are kept in a bounded pool so later ones stack mutations on earlier ones.
    Random random(seed);
    std::vector<Bytes> pool = corpus;
    if (pool.empty()) {
        pool.emplace_back();
    }
    const std::size_t poolLimit = pool.size() + 256;
    for (long long i = 0; i < runs; ++i) {
        Bytes input = pool[random.below(pool.size())];
        mutate(input, random, pool, tokens, maxLength);
        run(input);
        if (pool.size() < poolLimit) {
            pool.push_back(std::move(input));
        } else if (random.below(4) == 0) {
            pool[corpus.size() + random.below(poolLimit - corpus.size())] = std::move(input);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(crashFd);
    std::remove(crashFile.c_str());
    std::printf("fuzz driver: %zu corpus inputs and %lld mutations in %.2f s, no crash\n",
                corpus.size(), runs, seconds);
    return 0;
}
