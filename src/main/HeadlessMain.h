/*
 * Declares a single function taking main-style arguments and returning an int.
 */
#pragma once
int RunHeadlessMain(int argc, char** argv);
