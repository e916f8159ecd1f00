#include "Vorlix_Server_Project.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    try {
        return Vorlix_Server_Project(argc, argv);
    } catch (...) {
        // The desktop layer has already shown the failure to the user.
        return EXIT_FAILURE;
    }
}
