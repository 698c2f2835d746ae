/* Prints the version record of the library and code variant serving this
 * process. */
#include <stdio.h>

#include <zyrjp/zyrjp.h>

int main(void) {
  const zyrLibVersion* v = zyrjGetLibVersion();
  printf("%s %d.%d.%d revision %d, variant %.4s, %s, built %s\n", v->name, v->major, v->minor,
         v->patch, v->revision, v->cpuCode, v->versionText, v->buildDate);
  return 0;
}
