#include "main/HeadlessMain.h"

int main(int argc, char** argv) { return RunHeadlessMain(argc, argv); }
