// Nothing to run: linking this with one engine library, whole, is the check.
int main() { return 0; }
