// Makes the component folder's templates and sample page again, after a
// change to the menus here or to what the document core writes:
//   make_templates <folder>      (normally resources/component)
// The tests compare the files kept in the tree with what this makes.
#include "ShippedFiles.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates <folder>\n");
        return 2;
    }
    if (!WriteShippedFiles(argv[1])) {
        std::fprintf(stderr, "make_templates: cannot write into %s\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < GetShippedTemplateCount(); ++i)
        std::printf("%s\n", GetShippedTemplateFileName(GetShippedTemplate(i)).GetString());
    std::printf("%s/%s\n", KES_SAMPLE_FOLDER, KES_SAMPLE_PAGE);
    return 0;
}
