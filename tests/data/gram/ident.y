/* Driver fixture: trial-ending rules that confirm only an outermost trial,
 * one of them only when its first value was built before the trial. */
%token MOVE 257
%token NAME 258
%token BARE 259
%token LP 260
%token RP 261
%token NUM 262
%token COLON 263
%token SEMI 264
%token K 265
%token J 266
%start prog
%%
prog : stmts ; /* 1 */
stmts : /* empty */ ; /* 2 */
stmts : stmts stmt ; /* 3 */
stmt : MOVE ident SEMI ; /* 4 */
stmt : MOVE ident LP NUM COLON RP SEMI ; /* 5 */
base : qname LP NUM RP ; /* 6: ends an outermost trial */
base : qname ; /* 7: ends an outermost trial when $1 is set */
ident : base ; /* 8 */
qname : NAME ; /* 9: has a value */
qname : BARE ; /* 10: no action, null */
stmt : K J ident SEMI ; /* 11: outer first reading at K . J */
stmt : K opt_h J ident LP NUM COLON RP SEMI ; /* 12 */
opt_h : /* empty */ ; /* 13 */
%%
