/* Driver fixture: a shift/reduce point whose shift reading ends the trial at
 * a marker, nested points inside a trial, a long trial, deep stacks, an
 * error rule and a rule without an action. */
%token A 257
%token B 258
%token C 259
%token D 260
%token X 261
%token Y 262
%token Z 263
%token W 264
%token SEMI 265
%token N 266
%token L 267
%token R 268
%token BAD 269
%start prog
%%
prog : stmts ; /* 1 */
stmts : /* empty */ ; /* 2 */
stmts : stmts stmt ; /* 3 */
stmt : A X B B commit SEMI ; /* 4: first reading at A . X */
stmt : A opt_e X C SEMI ; /* 5: second reading */
opt_e : /* empty */ ; /* 6 */
commit : /* empty */ ; /* 7: ends a trial */
stmt : error SEMI ; /* 8 */
stmt : N wrap SEMI ; /* 9 */
wrap : D ; /* 10: no action */
stmt : Y Z inner B SEMI ; /* 11: outer first reading at Y . Z */
stmt : Y opt_f Z inner C SEMI ; /* 12: outer second reading */
opt_f : /* empty */ ; /* 13 */
inner : W X ; /* 14: inner first reading at . W */
inner : opt_g W D ; /* 15: inner second reading */
opt_g : /* empty */ ; /* 16 */
stmt : L X xs B SEMI ; /* 17: long first reading at L . X */
stmt : L opt_h X xs C SEMI ; /* 18 */
opt_h : /* empty */ ; /* 19 */
xs : X ; /* 20 */
xs : xs X ; /* 21 */
stmt : R rlist SEMI ; /* 22 */
rlist : X ; /* 23 */
rlist : X rlist ; /* 24 */
%%
