/* The process benchmark's floor: a C program linked against libxml2 alone.
 *
 * Usage: processbench-xml2 noop | write
 * "noop" checks the library's version and exits, what any program of
 * libxml2 pays to start; "write" also builds a job ticket of thirty
 * attributes in memory and writes it to standard output, about what
 * tavik-host ticket writes.
 */
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <stdio.h>
#include <string.h>

static int WriteTicket(void)
{
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(NULL, BAD_CAST "tkif");
    xmlNewProp(root, BAD_CAST "version", BAD_CAST "1.0");
    xmlDocSetRootElement(document, root);
    xmlNodePtr attributes = xmlNewChild(root, NULL, BAD_CAST "job-template-attributes", NULL);
    for (int i = 0; i < 30; ++i) {
        char name[32];
        char value[32];
        snprintf(name, sizeof name, "attribute-%02d", i);
        snprintf(value, sizeof value, "%d", i);
        xmlNodePtr attribute = xmlNewTextChild(attributes, NULL, BAD_CAST name, BAD_CAST value);
        xmlNewProp(attribute, BAD_CAST "syntax", BAD_CAST "integer");
    }
    const int written = xmlDocFormatDump(stdout, document, 1);
    xmlFreeDoc(document);
    return written > 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    LIBXML_TEST_VERSION
    if (argc == 2 && strcmp(argv[1], "noop") == 0) {
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "write") == 0) {
        return WriteTicket();
    }
    fputs("usage: processbench-xml2 noop | write\n", stderr);
    return 2;
}
