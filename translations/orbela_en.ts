<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_PT">
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Recuar</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>A&amp;vançar</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>Ajuda do Orbela</source>
        <translation>Orbela Help</translation>
    </message>
    <message>
        <source>Voltar ao sítio anterior (Alt+Esquerda)</source>
        <translation>Back to the previous place (Alt+Left)</translation>
    </message>
    <message>
        <source>Avançar outra vez (Alt+Direita)</source>
        <translation>Forward again (Alt+Right)</translation>
    </message>
    <message>
        <source>Í&amp;ndice</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>&amp;Procurar:</source>
        <translation>F&amp;ind:</translation>
    </message>
    <message>
        <source>&amp;Anterior</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>Sítio anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>&amp;Seguinte</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Sítio seguinte (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Não encontrado</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>Orbela</name>
    <message>
        <source>Ângulo = </source>
        <translation>Angle = </translation>
    </message>
    <message>
        <source>Novo valor </source>
        <translation>New value </translation>
    </message>
    <message>
        <source>para o </source>
        <translation>for the </translation>
    </message>
    <message>
        <source>ângulo </source>
        <translation>angle </translation>
    </message>
    <message>
        <source>  (   -360    Mínimo </source>
        <translation>  (   -360    Minimum </translation>
    </message>
    <message>
        <source>        360    Máximo  )</source>
        <translation>        360    Maximum  )</translation>
    </message>
    <message>
        <source>Circulo</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>O valor escolhido esta fora dos limites do programma.</source>
        <translation>The angle must be between -360 and 360.</translation>
    </message>
    <message>
        <source>Versão 2.00</source>
        <translation>Version 2.00</translation>
    </message>
    <message>
        <source>Este programa foi construído para fins educativos.</source>
        <translation>This program was made for teaching.</translation>
    </message>
    <message>
        <source>Programa educativo gratuito</source>
        <translation>Free educational program</translation>
    </message>
    <message>
        <source>Para 180°</source>
        <translation>Set to 180°</translation>
    </message>
    <message>
        <source>Para 0°</source>
        <translation>Set to 0°</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Comando</source>
        <translation>Command bar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Sair do Orbela </source>
        <translation>Quit Orbela </translation>
    </message>
    <message>
        <source>Tem a certeza que quer sair</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <source>Não foi encontrado o ficheiro de ajuda %1.</source>
        <translation>The help file %1 was not found.</translation>
    </message>
    <message>
        <source>Verifique se o Orbela foi bem instalado.</source>
        <translation>Check that Orbela is installed correctly.</translation>
    </message>
    <message>
        <source>Não foi possível ler o ficheiro de ajuda %1.</source>
        <translation>The help file %1 could not be read.</translation>
    </message>
    <message>
        <source>O ficheiro de ajuda %1 está vazio.</source>
        <translation>The help file %1 is empty.</translation>
    </message>
    <message>
        <source>&amp;O Orbela </source>
        <translation>&amp;Orbela </translation>
    </message>
    <message>
        <source>Maximalizar</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>Minimalizar</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>&amp;Funções</source>
        <translation>&amp;Functions</translation>
    </message>
    <message>
        <source>&amp;Seno</source>
        <translation>&amp;Sine</translation>
    </message>
    <message>
        <source>&amp;Coseno</source>
        <translation>&amp;Cosine</translation>
    </message>
    <message>
        <source>&amp;Tangente</source>
        <translation>&amp;Tangent</translation>
    </message>
    <message>
        <source>C&amp;otangente</source>
        <translation>C&amp;otangent</translation>
    </message>
    <message>
        <source>1° Quadrante</source>
        <translation>1st quadrant</translation>
    </message>
    <message>
        <source>&amp;Vísivel</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Círculo</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Gráficos</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>&amp;Comando</source>
        <translation>&amp;Command</translation>
    </message>
    <message>
        <source>Mais um</source>
        <translation>Plus 1°</translation>
    </message>
    <message>
        <source>Mais dez</source>
        <translation>Plus 10°</translation>
    </message>
    <message>
        <source>Mais noventa</source>
        <translation>Plus 90°</translation>
    </message>
    <message>
        <source>Menos um</source>
        <translation>Minus 1°</translation>
    </message>
    <message>
        <source>Menus dez</source>
        <translation>Minus 10°</translation>
    </message>
    <message>
        <source>Menos noventa</source>
        <translation>Minus 90°</translation>
    </message>
    <message>
        <source>Mudar ângulo</source>
        <translation>Change angle</translation>
    </message>
    <message>
        <source>Demostrção</source>
        <translation>Demonstration</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Ajuda do Orbela</source>
        <translation>Orbela Help</translation>
    </message>
    <message>
        <source>Acerca do Orbela</source>
        <translation>About Orbela</translation>
    </message>
    <message>
        <source>Autores</source>
        <translation>Authors</translation>
    </message>
    <message>
        <source>Equipa</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Colaboradores</source>
        <translation>Contributors</translation>
    </message>
    <message>
        <source>&amp;Ângulo = 0</source>
        <translation>&amp;Angle = 0</translation>
    </message>
    <message>
        <source>Orbela </source>
        <translation>Orbela </translation>
    </message>
    <message>
        <source> Círculo </source>
        <translation> Circle </translation>
    </message>
    <message>
        <source> Mudar de angulo</source>
        <translation> Change the angle</translation>
    </message>
    <message>
        <source>  Grafico </source>
        <translation>  Graph </translation>
    </message>
    <message>
        <source> Valores </source>
        <translation> Values </translation>
    </message>
    <message>
        <source>Equipa Orbela</source>
        <translation>The Orbela team</translation>
    </message>
    <message>
        <source>Colaboradores do Orbela</source>
        <translation>Orbela&apos;s contributors</translation>
    </message>
    <message>
        <source>Apartado 0000</source>
        <translation>P.O. Box 0000</translation>
    </message>
    <message>
        <source> Mais 10°</source>
        <translation> Plus 10°</translation>
    </message>
    <message>
        <source> Mais 1°</source>
        <translation> Plus 1°</translation>
    </message>
    <message>
        <source> Menos 1°</source>
        <translation> Minus 1°</translation>
    </message>
    <message>
        <source> Menos 10°</source>
        <translation> Minus 10°</translation>
    </message>
    <message>
        <source> Mais 90°</source>
        <translation> Plus 90°</translation>
    </message>
    <message>
        <source> Menos 90°</source>
        <translation> Minus 90°</translation>
    </message>
    <message>
        <source> Para 180°</source>
        <translation> Set to 180°</translation>
    </message>
    <message>
        <source> Para 0°</source>
        <translation> Set to 0°</translation>
    </message>
    <message>
        <source> Informacao</source>
        <translation> About</translation>
    </message>
    <message>
        <source> Ajuda</source>
        <translation> Help</translation>
    </message>
    <message>
        <source> Fechar</source>
        <translation> Close</translation>
    </message>
    <message>
        <source>este programma exige um monitor<byte value="xd"/>suprior ou igual a vga</source>
        <translation>This program needs a screen<byte value="xd"/>of VGA size or larger.</translation>
    </message>
    <message>
        <source>au dominio de {sin(x) = cos(x)}. Todos os valores visiveis</source>
        <translation>to the solution set of {sin(x) = cos(x)}. All the values visible</translation>
    </message>
    <message>
        <source>no grafico que pertencem a edte dominio sao</source>
        <translation>on the graph that belong to this set are where the two curves cross.</translation>
    </message>
    <message>
        <source>Correcto. O valor %1 prertence </source>
        <translation>Correct. The value %1 belongs </translation>
    </message>
    <message>
        <source>Nao esta correcto. O valor%1 nao prertence </source>
        <translation>That is not correct. The value %1 does not belong </translation>
    </message>
    <message>
        <source>o valor que foi pedido era un valor no</source>
        <translation>The value asked for was a value in the</translation>
    </message>
    <message>
        <source>dominio de {sin(x) = cos(x)}. Todos os valores visiveis</source>
        <translation>solution set of {sin(x) = cos(x)}. All the values visible</translation>
    </message>
    <message>
        <source>no quadro das valores pode-se ver que 45O e igual a pi / 4</source>
        <translation>the values window shows that 45° equals pi / 4</translation>
    </message>
    <message>
        <source>O sines deste valor e 0.7071 </source>
        <translation>The sine of this value is 0.7071 </translation>
    </message>
    <message>
        <source>O cosines deste valor tambem e 0.7071 </source>
        <translation>The cosine of this value is also 0.7071 </translation>
    </message>
    <message>
        <source> isto implica que no gafico as linhas se cruza</source>
        <translation> which means that the lines cross in the graph</translation>
    </message>
    <message>
        <source>vamos ver</source>
        <translation>let&apos;s see</translation>
    </message>
    <message>
        <source>O circulo preto indica o ponto </source>
        <translation>The black circle marks the point </translation>
    </message>
    <message>
        <source>em que o sinus e o cosinu sao iqual</source>
        <translation>where the sine and the cosine are equal</translation>
    </message>
    <message>
        <source>Sabes indicar mais pontos em que </source>
        <translation>Can you name more points where </translation>
    </message>
    <message>
        <source>o sinus e o cosinu sao iqual?</source>
        <translation>the sine and the cosine are equal?</translation>
    </message>
    <message>
        <source>questao</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>qual e o valor de x em que isto se acontese</source>
        <translation>what is the value of x where this happens</translation>
    </message>
    <message>
        <source> Sen(</source>
        <translation> Sin(</translation>
    </message>
    <message>
        <source> Cos(</source>
        <translation> Cos(</translation>
    </message>
    <message>
        <source>  Tg(</source>
        <translation> Tan(</translation>
    </message>
    <message>
        <source>Cotg(</source>
        <translation> Cot(</translation>
    </message>
    <message>
        <source>)  =   Infinito         </source>
        <translation>)  =   Infinity         </translation>
    </message>
    <message>
        <source>) =   Infinito        </source>
        <translation>) =   Infinity        </translation>
    </message>
    <message>
        <source>2ºQ sen(</source>
        <translation>Q2 sin(</translation>
    </message>
    <message>
        <source>2ºQ cos(</source>
        <translation>Q2 cos(</translation>
    </message>
    <message>
        <source>2ºQ tg(</source>
        <translation>Q2 tan(</translation>
    </message>
    <message>
        <source>2ºQ cotg(</source>
        <translation>Q2 cot(</translation>
    </message>
    <message>
        <source>3ºQ sen(</source>
        <translation>Q3 sin(</translation>
    </message>
    <message>
        <source>3ºQ cos(</source>
        <translation>Q3 cos(</translation>
    </message>
    <message>
        <source>3ºQ tg(</source>
        <translation>Q3 tan(</translation>
    </message>
    <message>
        <source>3ºQ cotg(</source>
        <translation>Q3 cot(</translation>
    </message>
    <message>
        <source>4ºQ sen(</source>
        <translation>Q4 sin(</translation>
    </message>
    <message>
        <source>4ºQ cos(</source>
        <translation>Q4 cos(</translation>
    </message>
    <message>
        <source>4ºQ tg(</source>
        <translation>Q4 tan(</translation>
    </message>
    <message>
        <source>4ºQ cotg(</source>
        <translation>Q4 cot(</translation>
    </message>
    <message>
        <source>)=sen(180°-</source>
        <translation>)=sin(180°-</translation>
    </message>
    <message>
        <source>)=-cos(180°-</source>
        <translation>)=-cos(180°-</translation>
    </message>
    <message>
        <source>)=-tg(180°-</source>
        <translation>)=-tan(180°-</translation>
    </message>
    <message>
        <source>)=-cotg(180°-</source>
        <translation>)=-cot(180°-</translation>
    </message>
    <message>
        <source>)=-cos(270°-</source>
        <translation>)=-cos(270°-</translation>
    </message>
    <message>
        <source>)=-sen(270°-</source>
        <translation>)=-sin(270°-</translation>
    </message>
    <message>
        <source>)=cotg(270°-</source>
        <translation>)=cot(270°-</translation>
    </message>
    <message>
        <source>)=tg(270°-</source>
        <translation>)=tan(270°-</translation>
    </message>
    <message>
        <source>)=-sen(360°-</source>
        <translation>)=-sin(360°-</translation>
    </message>
    <message>
        <source>)=cos(360°-</source>
        <translation>)=cos(360°-</translation>
    </message>
    <message>
        <source>)=-tg(360°-</source>
        <translation>)=-tan(360°-</translation>
    </message>
    <message>
        <source>)=-cotg(360°-</source>
        <translation>)=-cot(360°-</translation>
    </message>
    <message>
        <source>Um múltiplo de </source>
        <translation>A multiple of </translation>
    </message>
    <message>
        <source>Redução só com valores positivos</source>
        <translation>Reduction only for positive values</translation>
    </message>
    <message>
        <source>Já&#xa0;está no 1º Quadrante</source>
        <translation>Already in the 1st quadrant</translation>
    </message>
    <message>
        <source>seno</source>
        <translation>sine</translation>
    </message>
    <message>
        <source>coseno</source>
        <translation>cosine</translation>
    </message>
    <message>
        <source>tangente</source>
        <translation>tangent</translation>
    </message>
    <message>
        <source>cotangente</source>
        <translation>cotangent</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>menos %1</source>
        <extracomment>The minus sign read aloud: &quot;menos 0,5&quot;, &quot;menos π sobre 6 radianos&quot;.</extracomment>
        <translation>minus %1</translation>
    </message>
    <message>
        <source>%1 grau</source>
        <translation>%1 degree</translation>
    </message>
    <message>
        <source>%1 graus</source>
        <translation>%1 degrees</translation>
    </message>
    <message>
        <source>ângulo de %1, %2 radianos</source>
        <translation>angle of %1, %2 radians</translation>
    </message>
    <message>
        <source>%1 radianos</source>
        <extracomment>A fraction of π read aloud: &quot;2π sobre 3 radianos&quot; (2π/3).</extracomment>
        <translation>%1 radians</translation>
    </message>
    <message>
        <source>%1 de %2 igual a %3</source>
        <extracomment>&quot;seno de 30 graus igual a 0,5&quot;: a function, its angle and its value.</extracomment>
        <translation>%1 of %2 equals %3</translation>
    </message>
    <message>
        <source>Já está no primeiro quadrante</source>
        <translation>Already in the first quadrant</translation>
    </message>
    <message>
        <source>infinito</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>Ângulo %1; funções: %2</source>
        <extracomment>What a screen reader says of the circle and the graph: &quot;Ângulo 30 graus; funções: seno, coseno&quot;.</extracomment>
        <translation>Angle %1; functions: %2</translation>
    </message>
    <message>
        <source>; no primeiro quadrante: %1</source>
        <translation>; in the first quadrant: %1</translation>
    </message>
    <message>
        <source>e</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Programa educativo</source>
        <translation>Educational program</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the decimal sign of a number inside a message</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>mostra esta ajuda e termina</source>
        <translation>shows this help and ends</translation>
    </message>
    <message>
        <source>mostra a versão e termina</source>
        <translation>shows the version and ends</translation>
    </message>
    <message>
        <source>a Demostrção começa logo que a janela principal abre</source>
        <translation>the Demonstration starts as soon as the main window opens</translation>
    </message>
    <message>
        <source>GRAUS</source>
        <translation>DEGREES</translation>
    </message>
    <message>
        <source>a Demostrção roda GRAUS graus por segundo, um grau de cada vez (1 a 1000)</source>
        <translation>the Demonstration turns DEGREES degrees a second, one degree at a time (1 to 1000)</translation>
    </message>
    <message>
        <source>velocidade inválida: «%1» (um número inteiro de graus por segundo, de 1 a 1000)</source>
        <translation>invalid speed: &quot;%1&quot; (a whole number of degrees a second, from 1 to 1000)</translation>
    </message>
    <message>
        <source>cores de alto contraste, para projetores</source>
        <translation>high-contrast colours, for projectors</translation>
    </message>
    <message>
        <source>FICHEIRO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>grava a figura em FICHEIRO, .svg (vetorial) ou .png, sem abrir janela, e termina</source>
        <translation>saves the figure to FILE, .svg (vector) or .png, without opening a window, and ends</translation>
    </message>
    <message>
        <source>extensão desconhecida em «%1» (o nome do ficheiro deve acabar em .svg ou .png)</source>
        <translation>unknown extension in &quot;%1&quot; (the file name must end in .svg or .png)</translation>
    </message>
    <message>
        <source>ângulo da figura, em graus, de -360 a 360 (por omissão 0)</source>
        <translation>angle of the figure, in degrees, from -360 to 360 (default 0)</translation>
    </message>
    <message>
        <source>ângulo inválido: «%1» (um número inteiro de -360 a 360)</source>
        <translation>invalid angle: &quot;%1&quot; (a whole number from -360 to 360)</translation>
    </message>
    <message>
        <source>LISTA</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>funções da figura, separadas por vírgulas: sin,cos,tan,cot</source>
        <translation>functions of the figure, separated by commas: sin,cos,tan,cot</translation>
    </message>
    <message>
        <source>função desconhecida: «%1» (as funções são sin, cos, tan e cot)</source>
        <translation>unknown function: &quot;%1&quot; (the functions are sin, cos, tan and cot)</translation>
    </message>
    <message>
        <source>lista de funções inválida: «%1»</source>
        <translation>invalid list of functions: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>mostra a redução ao primeiro quadrante</source>
        <translation>shows the reduction to the first quadrant</translation>
    </message>
    <message>
        <source>VISTA</source>
        <translation>VIEW</translation>
    </message>
    <message>
        <source>circle, graph, values ou all, as três vistas (por omissão circle)</source>
        <translation>circle, graph, values or all, the three views (default circle)</translation>
    </message>
    <message>
        <source>vista desconhecida: «%1» (as vistas são circle, graph, values e all)</source>
        <translation>unknown view: &quot;%1&quot; (the views are circle, graph, values and all)</translation>
    </message>
    <message>
        <source>LxA</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>largura e altura da figura em pixels, de 16 a 8192 (por omissão 800x600)</source>
        <translation>width and height of the figure in pixels, from 16 to 8192 (default 800x600)</translation>
    </message>
    <message>
        <source>tamanho inválido: «%1» (largura x altura em pixels, cada uma de 16 a 8192, por exemplo 800x600)</source>
        <translation>invalid size: &quot;%1&quot; (width x height in pixels, each from 16 to 8192, for example 800x600)</translation>
    </message>
    <message>
        <source>argumento inesperado: «%1»</source>
        <translation>unexpected argument: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a opção %1 precisa de um valor</source>
        <translation>the option %1 needs a value</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>a opção %1 não leva valor</source>
        <translation>the option %1 takes no value</translation>
    </message>
    <message>
        <source>a opção %1 só serve com --export</source>
        <translation>the option %1 goes only with --export</translation>
    </message>
    <message>
        <source>a opção %1 não serve com --export</source>
        <translation>the option %1 does not go with --export</translation>
    </message>
    <message>
        <source>Utilização: orbela [OPÇÃO...]</source>
        <translation>Usage: orbela [OPTION...]</translation>
    </message>
    <message>
        <source>O círculo trigonométrico: o seno, o coseno, a tangente e a cotangente de um ângulo.</source>
        <translation>The trigonometric circle: the sine, cosine, tangent and cotangent of an angle.</translation>
    </message>
    <message>
        <source>Sem opções, abre o programa.</source>
        <translation>Without options, opens the program.</translation>
    </message>
    <message>
        <source>Opções:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Aceita também as opções do próprio Qt, como -platform, -style ou -name; -- termina as opções.</source>
        <translation>Qt&apos;s own options, such as -platform, -style or -name, are accepted too; -- ends the options.</translation>
    </message>
    <message>
        <source>Exemplos:</source>
        <translation>Examples:</translation>
    </message>
    <message>
        <source>Experimente «orbela --help» para ver todas as opções.</source>
        <translation>Try &quot;orbela --help&quot; to see all the options.</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não há espaço no disco</source>
        <translation>could not save &quot;%1&quot;: there is no space left on the disk</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não tem permissão para gravar em «%2»</source>
        <translation>could not save &quot;%1&quot;: you have no permission to write in &quot;%2&quot;</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o disco só permite leitura</source>
        <translation>could not save &quot;%1&quot;: the disk is read-only</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: a pasta «%2» não existe</source>
        <translation>could not save &quot;%1&quot;: the folder &quot;%2&quot; does not exist</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: «%2» não é uma pasta</source>
        <translation>could not save &quot;%1&quot;: &quot;%2&quot; is not a folder</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: é uma pasta</source>
        <translation>could not save &quot;%1&quot;: it is a folder</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não é um ficheiro comum (é um pipe, um dispositivo ou um socket), e só um ficheiro comum é substituído</source>
        <translation>could not save &quot;%1&quot;: it is not a regular file (it is a pipe, a device or a socket), and only a regular file is replaced</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: é uma ligação simbólica para um ficheiro que não existe</source>
        <translation>could not save &quot;%1&quot;: it is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o nome é demasiado comprido</source>
        <translation>could not save &quot;%1&quot;: the name is too long</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o disco deu um erro de escrita</source>
        <translation>could not save &quot;%1&quot;: the disk reported a write error</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: erro do sistema número %2</source>
        <translation>could not save &quot;%1&quot;: system error number %2</translation>
    </message>
    <message>
        <source>não há ecrã onde abrir a janela: o programa precisa de um ambiente gráfico (para gravar uma figura sem ecrã, use --export)</source>
        <translation>there is no screen to open the window on: the program needs a graphical desktop (to save a figure without a screen, use --export)</translation>
    </message>
    <message>
        <source>não foi possível ligar ao ecrã «%1»: o programa precisa de um ambiente gráfico</source>
        <translation>could not connect to the screen &quot;%1&quot;: the program needs a graphical desktop</translation>
    </message>
    <message>
        <source>segundo quadrante</source>
        <translation>second quadrant</translation>
    </message>
    <message>
        <source>terceiro quadrante</source>
        <translation>third quadrant</translation>
    </message>
    <message>
        <source>quarto quadrante</source>
        <translation>fourth quadrant</translation>
    </message>
    <message>
        <source>%1 sobre %2 radianos</source>
        <translation>%1 over %2 radians</translation>
    </message>
    <message>
        <source>Um múltiplo de π sobre 2</source>
        <translation>A multiple of π over 2</translation>
    </message>
    <message>
        <source>%1 de %2 graus menos α</source>
        <extracomment>The function of the reduced angle: &quot;coseno de 180 graus menos α&quot;.</extracomment>
        <translation>%1 of %2 degrees minus α</translation>
    </message>
    <message>
        <source>%1: %2 de α igual a %3</source>
        <extracomment>&quot;segundo quadrante: seno de α igual a seno de 180 graus menos α&quot;.</extracomment>
        <translation>%1: %2 of α equals %3</translation>
    </message>
    <message>
        <source>%1 graus menos α igual a %2</source>
        <translation>%1 degrees minus α equals %2</translation>
    </message>
    <message>
        <source>Gráfico</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Primeiro quadrante</source>
        <translation>First quadrant</translation>
    </message>
    <message>
        <source>Demonstração</source>
        <translation>Demonstration</translation>
    </message>
    <message>
        <source>Menos dez</source>
        <translation>Minus 10°</translation>
    </message>
</context>
</TS>
