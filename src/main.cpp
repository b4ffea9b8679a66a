/*
 * Process entry point: passes the command line to quorvel::launch() and returns its result.
 */
#include "app/launcher.h"

int main(int argc, char *argv[]) { return quorvel::launch(argc, argv); }
