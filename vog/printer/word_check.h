// The check PrettyPrint makes before it prints a tree whose parse reported
// errors: the words it would print from the program are the words the
// program wrote. A syntax error may leave words in no node (they would be
// left out), and an error word may hold another spelling than its text (a
// combined token's name, a literal the lexer set to zero); the keywords the
// templates lay out are not compared.
#pragma once

class VogExpr;

// 0, or a failure code with a message: VOG_PRINT_TEXT_LOST when a word of
// a source file that the tree reads from stands in no token of the tree,
// VOG_PRINT_OTHER_WORD when a word printed from a token (a leaf's image,
// a word of a syntax error) is not the text at the token's place. Reads
// every source file the tree's tokens stand in once.
int VogCheckProgramWords(VogExpr* tree);
