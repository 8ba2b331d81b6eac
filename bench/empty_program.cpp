// A C++ program that does nothing: what starting a program linked with the
// C++ run-time costs (libstdc++, libm and libgcc_s mapped and relocated),
// the floor under the time of a look-up from the shell.

int main() { return 0; }
