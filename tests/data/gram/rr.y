/* Driver fixture: a reduce/reduce point; the lower rule is tried first. */
%token P 257
%token WORD 258
%token OF 259
%token Z 260
%token Q 261
%token SEMI 262
%start prog
%%
prog : stmt ; /* 1 */
stmt : P n1 OF Z SEMI ; /* 2 */
stmt : P n2 OF Q SEMI ; /* 3 */
stmt : P n2 OF Z SEMI ; /* 4: same text as rule 2 */
n1 : WORD ; /* 5 */
n2 : WORD ; /* 6 */
%%
