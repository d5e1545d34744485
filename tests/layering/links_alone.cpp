// Linked with every object of one library and with what that library declares it needs, and
// nothing else: a symbol the library uses from a library it does not name fails the link.
int main() {
  return 0;
}
