/* Driver fixture: a block whose rule settles the trials begun inside it,
 * with a shift/reduce point inside the block and one around it. */
%token EXEC 257
%token ENDX 258
%token LP 259
%token RP 260
%token ID 261
%token SEMI 262
%token K 263
%token J 264
%start prog
%%
prog : stmts ; /* 1 */
stmts : /* empty */ ; /* 2 */
stmts : stmts stmt ; /* 3 */
stmt : block ; /* 4 */
stmt : ID SEMI ; /* 5 */
block : EXEC ID opt_cols src ENDX ; /* 6: ends the trials begun inside it */
opt_cols : /* empty */ ; /* 7 */
opt_cols : LP ID RP ; /* 8 */
src : LP ID ID RP ; /* 9 */
src : ID ; /* 10 */
stmt : K J block SEMI ; /* 11: outer first reading at K . J */
stmt : K opt_h J block ID SEMI ; /* 12 */
opt_h : /* empty */ ; /* 13 */
%%
