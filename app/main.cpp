// The Quillmark program: until the main dialog exists it only says so.
#include <cstdio>

int main()
{
    std::puts("Quillmark: the main window is not built yet.");
    return 0;
}
