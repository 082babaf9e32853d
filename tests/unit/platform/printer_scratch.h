#pragma once
// What the printing tests share: a folder of their own under /tmp, removed
// with everything in it, and the search path put back as it was, since the
// tests put a stand-in `lp` on it.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/printer.h"

namespace kt3::test {

struct PrinterScratch {
    std::string root;
    std::string savedPath;

    PrinterScratch() {
        char pattern[] = "/tmp/kt3_printer_XXXXXX";
        root = ::mkdtemp(pattern);
        savedPath = processSearchPath();
    }
    ~PrinterScratch() {
        ::setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(root);
    }
    PrinterScratch(const PrinterScratch&) = delete;
    PrinterScratch& operator=(const PrinterScratch&) = delete;

    std::string at(const std::string& name) const { return root + "/" + name; }
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace kt3::test
