/*
 * Runs ComposeProgram first, then returns Main's result as the exit code.
 */
#include "app/startup.h"
#include "composition.h"

int main(int argc, char *argv[])
{
    ComposeProgram();
    return Main(argc, argv);
}
