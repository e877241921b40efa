/* Driver fixture: a trial confirmed early, then a syntax error with no
 * error rule while read-ahead tokens are still queued; an error inside a
 * trial that starts right after a recovery. */
%token H 257
%token X 258
%token B 259
%token C 260
%token D 261
%token E 262
%token F 263
%token SEMI 264
%token BAD 265
%token G 266
%start prog
%%
prog : stmt ; /* 1 */
stmt : H X B C D E SEMI ; /* 2: first reading at H . X */
stmt : H opt_e X commit B F SEMI ; /* 3 */
opt_e : /* empty */ ; /* 4 */
commit : /* empty */ ; /* 5: ends a trial */
prog : G error stmt ; /* 6 */
%%
