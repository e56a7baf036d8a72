// Entry point of the tesvindo program.
int main() { return 0; }
