// Program entry: hands the command line to the application frame.
int main() { return 0; }
