<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_PT">
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Recuar</source>
        <translation>&amp;Voltar</translation>
    </message>
    <message>
        <source>A&amp;vançar</source>
        <translation>Avança&amp;r</translation>
    </message>
    <message>
        <source>Ajuda do Orbela</source>
        <translation>Ajuda do Orbela</translation>
    </message>
    <message>
        <source>Voltar ao sítio anterior (Alt+Esquerda)</source>
        <translation>Voltar ao lugar anterior (Alt+Esquerda)</translation>
    </message>
    <message>
        <source>Avançar outra vez (Alt+Direita)</source>
        <translation>Avançar de novo (Alt+Direita)</translation>
    </message>
    <message>
        <source>Í&amp;ndice</source>
        <translation>Í&amp;ndice</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;Procurar:</source>
        <translation>&amp;Procurar:</translation>
    </message>
    <message>
        <source>&amp;Anterior</source>
        <translation>&amp;Anterior</translation>
    </message>
    <message>
        <source>Sítio anterior (Shift+F3)</source>
        <translation>Ocorrência anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>&amp;Seguinte</source>
        <translation>Pró&amp;xima</translation>
    </message>
    <message>
        <source>Sítio seguinte (F3)</source>
        <translation>Próxima ocorrência (F3)</translation>
    </message>
    <message>
        <source>Não encontrado</source>
        <translation>Não encontrado</translation>
    </message>
</context>
<context>
    <name>Orbela</name>
    <message>
        <source>Ângulo = </source>
        <translation>Ângulo = </translation>
    </message>
    <message>
        <source>Novo valor </source>
        <translation>Novo valor </translation>
    </message>
    <message>
        <source>para o </source>
        <translation>para o </translation>
    </message>
    <message>
        <source>ângulo </source>
        <translation>ângulo </translation>
    </message>
    <message>
        <source>  (   -360    Mínimo </source>
        <translation>  (   -360    Mínimo </translation>
    </message>
    <message>
        <source>        360    Máximo  )</source>
        <translation>        360    Máximo  )</translation>
    </message>
    <message>
        <source>Circulo</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>O valor escolhido esta fora dos limites do programma.</source>
        <translation>O ângulo deve estar entre -360 e 360.</translation>
    </message>
    <message>
        <source>Versão 2.00</source>
        <translation>Versão 2.00</translation>
    </message>
    <message>
        <source>Este programa foi construído para fins educativos.</source>
        <translation>Este programa foi feito para fins educativos.</translation>
    </message>
    <message>
        <source>Programa educativo gratuito</source>
        <translation>Programa educativo gratuito</translation>
    </message>
    <message>
        <source>Para 180°</source>
        <translation>Para 180°</translation>
    </message>
    <message>
        <source>Para 0°</source>
        <translation>Para 0°</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Comando</source>
        <translation>Comandos</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Sair do Orbela </source>
        <translation>Sair do Orbela </translation>
    </message>
    <message>
        <source>Tem a certeza que quer sair</source>
        <translation>Tem certeza de que quer sair?</translation>
    </message>
    <message>
        <source>Não foi encontrado o ficheiro de ajuda %1.</source>
        <translation>O arquivo de ajuda %1 não foi encontrado.</translation>
    </message>
    <message>
        <source>Verifique se o Orbela foi bem instalado.</source>
        <translation>Verifique se o Orbela foi instalado corretamente.</translation>
    </message>
    <message>
        <source>Não foi possível ler o ficheiro de ajuda %1.</source>
        <translation>Não foi possível ler o arquivo de ajuda %1.</translation>
    </message>
    <message>
        <source>O ficheiro de ajuda %1 está vazio.</source>
        <translation>O arquivo de ajuda %1 está vazio.</translation>
    </message>
    <message>
        <source>&amp;O Orbela </source>
        <translation>&amp;O Orbela </translation>
    </message>
    <message>
        <source>Maximalizar</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Minimalizar</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>&amp;Funções</source>
        <translation>&amp;Funções</translation>
    </message>
    <message>
        <source>&amp;Seno</source>
        <translation>&amp;Seno</translation>
    </message>
    <message>
        <source>&amp;Coseno</source>
        <translation>&amp;Cosseno</translation>
    </message>
    <message>
        <source>&amp;Tangente</source>
        <translation>&amp;Tangente</translation>
    </message>
    <message>
        <source>C&amp;otangente</source>
        <translation>C&amp;otangente</translation>
    </message>
    <message>
        <source>1° Quadrante</source>
        <translation>1º quadrante</translation>
    </message>
    <message>
        <source>&amp;Vísivel</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>Círculo</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Gráficos</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Valores</translation>
    </message>
    <message>
        <source>&amp;Comando</source>
        <translation>&amp;Comando</translation>
    </message>
    <message>
        <source>Mais um</source>
        <translation>Mais um</translation>
    </message>
    <message>
        <source>Mais dez</source>
        <translation>Mais dez</translation>
    </message>
    <message>
        <source>Mais noventa</source>
        <translation>Mais noventa</translation>
    </message>
    <message>
        <source>Menos um</source>
        <translation>Menos um</translation>
    </message>
    <message>
        <source>Menus dez</source>
        <translation>Menos dez</translation>
    </message>
    <message>
        <source>Menos noventa</source>
        <translation>Menos noventa</translation>
    </message>
    <message>
        <source>Mudar ângulo</source>
        <translation>Mudar ângulo</translation>
    </message>
    <message>
        <source>Demostrção</source>
        <translation>Demonstração</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>A&amp;juda</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <source>Ajuda do Orbela</source>
        <translation>Ajuda do Orbela</translation>
    </message>
    <message>
        <source>Acerca do Orbela</source>
        <translation>Sobre o Orbela</translation>
    </message>
    <message>
        <source>Autores</source>
        <translation>Autores</translation>
    </message>
    <message>
        <source>Equipa</source>
        <translation>Equipe</translation>
    </message>
    <message>
        <source>Colaboradores</source>
        <translation>Colaboradores</translation>
    </message>
    <message>
        <source>&amp;Ângulo = 0</source>
        <translation>&amp;Ângulo = 0</translation>
    </message>
    <message>
        <source>Orbela </source>
        <translation>Orbela </translation>
    </message>
    <message>
        <source> Círculo </source>
        <translation> Círculo </translation>
    </message>
    <message>
        <source> Mudar de angulo</source>
        <translation> Mudar o ângulo</translation>
    </message>
    <message>
        <source>  Grafico </source>
        <translation>  Gráfico </translation>
    </message>
    <message>
        <source> Valores </source>
        <translation> Valores </translation>
    </message>
    <message>
        <source>Equipa Orbela</source>
        <translation>Equipe Orbela</translation>
    </message>
    <message>
        <source>Colaboradores do Orbela</source>
        <translation>Colaboradores do Orbela</translation>
    </message>
    <message>
        <source>Apartado 0000</source>
        <translation>Caixa Postal 0000</translation>
    </message>
    <message>
        <source> Mais 10°</source>
        <translation> Mais 10°</translation>
    </message>
    <message>
        <source> Mais 1°</source>
        <translation> Mais 1°</translation>
    </message>
    <message>
        <source> Menos 1°</source>
        <translation> Menos 1°</translation>
    </message>
    <message>
        <source> Menos 10°</source>
        <translation> Menos 10°</translation>
    </message>
    <message>
        <source> Mais 90°</source>
        <translation> Mais 90°</translation>
    </message>
    <message>
        <source> Menos 90°</source>
        <translation> Menos 90°</translation>
    </message>
    <message>
        <source> Para 180°</source>
        <translation> Para 180°</translation>
    </message>
    <message>
        <source> Para 0°</source>
        <translation> Para 0°</translation>
    </message>
    <message>
        <source> Informacao</source>
        <translation> Informação</translation>
    </message>
    <message>
        <source> Ajuda</source>
        <translation> Ajuda</translation>
    </message>
    <message>
        <source> Fechar</source>
        <translation> Fechar</translation>
    </message>
    <message>
        <source>este programma exige um monitor<byte value="xd"/>suprior ou igual a vga</source>
        <translation>Este programa exige um monitor<byte value="xd"/>VGA ou maior.</translation>
    </message>
    <message>
        <source>au dominio de {sin(x) = cos(x)}. Todos os valores visiveis</source>
        <translation>ao conjunto solução de {sen(x) = cos(x)}. Todos os valores visíveis</translation>
    </message>
    <message>
        <source>no grafico que pertencem a edte dominio sao</source>
        <translation>no gráfico que pertencem a este conjunto são os pontos em que as curvas se cruzam.</translation>
    </message>
    <message>
        <source>Correcto. O valor %1 prertence </source>
        <translation>Correto. O valor %1 pertence </translation>
    </message>
    <message>
        <source>Nao esta correcto. O valor%1 nao prertence </source>
        <translation>Não está correto. O valor %1 não pertence </translation>
    </message>
    <message>
        <source>o valor que foi pedido era un valor no</source>
        <translation>O valor pedido era um valor do</translation>
    </message>
    <message>
        <source>dominio de {sin(x) = cos(x)}. Todos os valores visiveis</source>
        <translation>conjunto solução de {sen(x) = cos(x)}. Todos os valores visíveis</translation>
    </message>
    <message>
        <source>no quadro das valores pode-se ver que 45O e igual a pi / 4</source>
        <translation>no quadro dos valores pode-se ver que 45° é igual a pi / 4</translation>
    </message>
    <message>
        <source>O sines deste valor e 0.7071 </source>
        <translation>O seno deste valor é 0,7071 </translation>
    </message>
    <message>
        <source>O cosines deste valor tambem e 0.7071 </source>
        <translation>O cosseno deste valor também é 0,7071 </translation>
    </message>
    <message>
        <source> isto implica que no gafico as linhas se cruza</source>
        <translation> isto significa que no gráfico as linhas se cruzam</translation>
    </message>
    <message>
        <source>vamos ver</source>
        <translation>vamos ver</translation>
    </message>
    <message>
        <source>O circulo preto indica o ponto </source>
        <translation>O círculo preto indica o ponto </translation>
    </message>
    <message>
        <source>em que o sinus e o cosinu sao iqual</source>
        <translation>em que o seno e o cosseno são iguais</translation>
    </message>
    <message>
        <source>Sabes indicar mais pontos em que </source>
        <translation>Você sabe indicar mais pontos em que </translation>
    </message>
    <message>
        <source>o sinus e o cosinu sao iqual?</source>
        <translation>o seno e o cosseno são iguais?</translation>
    </message>
    <message>
        <source>questao</source>
        <translation>Pergunta</translation>
    </message>
    <message>
        <source>qual e o valor de x em que isto se acontese</source>
        <translation>qual é o valor de x em que isto acontece</translation>
    </message>
    <message>
        <source> Sen(</source>
        <translation> Sen(</translation>
    </message>
    <message>
        <source> Cos(</source>
        <translation> Cos(</translation>
    </message>
    <message>
        <source>  Tg(</source>
        <translation>  Tg(</translation>
    </message>
    <message>
        <source>Cotg(</source>
        <translation>Cotg(</translation>
    </message>
    <message>
        <source>)  =   Infinito         </source>
        <translation>)  =   Infinito         </translation>
    </message>
    <message>
        <source>) =   Infinito        </source>
        <translation>) =   Infinito        </translation>
    </message>
    <message>
        <source>2ºQ sen(</source>
        <translation>2ºQ sen(</translation>
    </message>
    <message>
        <source>2ºQ cos(</source>
        <translation>2ºQ cos(</translation>
    </message>
    <message>
        <source>2ºQ tg(</source>
        <translation>2ºQ tg(</translation>
    </message>
    <message>
        <source>2ºQ cotg(</source>
        <translation>2ºQ cotg(</translation>
    </message>
    <message>
        <source>3ºQ sen(</source>
        <translation>3ºQ sen(</translation>
    </message>
    <message>
        <source>3ºQ cos(</source>
        <translation>3ºQ cos(</translation>
    </message>
    <message>
        <source>3ºQ tg(</source>
        <translation>3ºQ tg(</translation>
    </message>
    <message>
        <source>3ºQ cotg(</source>
        <translation>3ºQ cotg(</translation>
    </message>
    <message>
        <source>4ºQ sen(</source>
        <translation>4ºQ sen(</translation>
    </message>
    <message>
        <source>4ºQ cos(</source>
        <translation>4ºQ cos(</translation>
    </message>
    <message>
        <source>4ºQ tg(</source>
        <translation>4ºQ tg(</translation>
    </message>
    <message>
        <source>4ºQ cotg(</source>
        <translation>4ºQ cotg(</translation>
    </message>
    <message>
        <source>)=sen(180°-</source>
        <translation>)=sen(180°-</translation>
    </message>
    <message>
        <source>)=-cos(180°-</source>
        <translation>)=-cos(180°-</translation>
    </message>
    <message>
        <source>)=-tg(180°-</source>
        <translation>)=-tg(180°-</translation>
    </message>
    <message>
        <source>)=-cotg(180°-</source>
        <translation>)=-cotg(180°-</translation>
    </message>
    <message>
        <source>)=-cos(270°-</source>
        <translation>)=-cos(270°-</translation>
    </message>
    <message>
        <source>)=-sen(270°-</source>
        <translation>)=-sen(270°-</translation>
    </message>
    <message>
        <source>)=cotg(270°-</source>
        <translation>)=cotg(270°-</translation>
    </message>
    <message>
        <source>)=tg(270°-</source>
        <translation>)=tg(270°-</translation>
    </message>
    <message>
        <source>)=-sen(360°-</source>
        <translation>)=-sen(360°-</translation>
    </message>
    <message>
        <source>)=cos(360°-</source>
        <translation>)=cos(360°-</translation>
    </message>
    <message>
        <source>)=-tg(360°-</source>
        <translation>)=-tg(360°-</translation>
    </message>
    <message>
        <source>)=-cotg(360°-</source>
        <translation>)=-cotg(360°-</translation>
    </message>
    <message>
        <source>Um múltiplo de </source>
        <translation>Um múltiplo de </translation>
    </message>
    <message>
        <source>Redução só com valores positivos</source>
        <translation>Redução só com valores positivos</translation>
    </message>
    <message>
        <source>Já&#xa0;está no 1º Quadrante</source>
        <translation>Já&#xa0;está no 1º quadrante</translation>
    </message>
    <message>
        <source>seno</source>
        <translation>seno</translation>
    </message>
    <message>
        <source>coseno</source>
        <translation>cosseno</translation>
    </message>
    <message>
        <source>tangente</source>
        <translation>tangente</translation>
    </message>
    <message>
        <source>cotangente</source>
        <translation>cotangente</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>nenhuma</translation>
    </message>
    <message>
        <source>menos %1</source>
        <extracomment>The minus sign read aloud: &quot;menos 0,5&quot;, &quot;menos π sobre 6 radianos&quot;.</extracomment>
        <translation>menos %1</translation>
    </message>
    <message>
        <source>%1 grau</source>
        <translation>%1 grau</translation>
    </message>
    <message>
        <source>%1 graus</source>
        <translation>%1 graus</translation>
    </message>
    <message>
        <source>ângulo de %1, %2 radianos</source>
        <translation>ângulo de %1, %2 radianos</translation>
    </message>
    <message>
        <source>%1 radianos</source>
        <extracomment>A fraction of π read aloud: &quot;2π sobre 3 radianos&quot; (2π/3).</extracomment>
        <translation>%1 radianos</translation>
    </message>
    <message>
        <source>%1 de %2 igual a %3</source>
        <extracomment>&quot;seno de 30 graus igual a 0,5&quot;: a function, its angle and its value.</extracomment>
        <translation>%1 de %2 igual a %3</translation>
    </message>
    <message>
        <source>Já está no primeiro quadrante</source>
        <translation>Já está no primeiro quadrante</translation>
    </message>
    <message>
        <source>infinito</source>
        <translation>infinito</translation>
    </message>
    <message>
        <source>Ângulo %1; funções: %2</source>
        <extracomment>What a screen reader says of the circle and the graph: &quot;Ângulo 30 graus; funções: seno, coseno&quot;.</extracomment>
        <translation>Ângulo %1; funções: %2</translation>
    </message>
    <message>
        <source>; no primeiro quadrante: %1</source>
        <translation>; no primeiro quadrante: %1</translation>
    </message>
    <message>
        <source>e</source>
        <translation>e</translation>
    </message>
    <message>
        <source>Programa educativo</source>
        <translation>Programa educativo</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the decimal sign of a number inside a message</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>mostra esta ajuda e termina</source>
        <translation>mostra esta ajuda e termina</translation>
    </message>
    <message>
        <source>mostra a versão e termina</source>
        <translation>mostra a versão e termina</translation>
    </message>
    <message>
        <source>a Demostrção começa logo que a janela principal abre</source>
        <translation>a Demonstração começa assim que a janela principal abre</translation>
    </message>
    <message>
        <source>GRAUS</source>
        <translation>GRAUS</translation>
    </message>
    <message>
        <source>a Demostrção roda GRAUS graus por segundo, um grau de cada vez (1 a 1000)</source>
        <translation>a Demonstração gira GRAUS graus por segundo, um grau de cada vez (1 a 1000)</translation>
    </message>
    <message>
        <source>velocidade inválida: «%1» (um número inteiro de graus por segundo, de 1 a 1000)</source>
        <translation>velocidade inválida: &quot;%1&quot; (um número inteiro de graus por segundo, de 1 a 1000)</translation>
    </message>
    <message>
        <source>cores de alto contraste, para projetores</source>
        <translation>cores de alto contraste, para projetores</translation>
    </message>
    <message>
        <source>FICHEIRO</source>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>grava a figura em FICHEIRO, .svg (vetorial) ou .png, sem abrir janela, e termina</source>
        <translation>salva a figura em ARQUIVO, .svg (vetorial) ou .png, sem abrir janela, e termina</translation>
    </message>
    <message>
        <source>extensão desconhecida em «%1» (o nome do ficheiro deve acabar em .svg ou .png)</source>
        <translation>extensão desconhecida em &quot;%1&quot; (o nome do arquivo deve terminar em .svg ou .png)</translation>
    </message>
    <message>
        <source>ângulo da figura, em graus, de -360 a 360 (por omissão 0)</source>
        <translation>ângulo da figura, em graus, de -360 a 360 (padrão 0)</translation>
    </message>
    <message>
        <source>ângulo inválido: «%1» (um número inteiro de -360 a 360)</source>
        <translation>ângulo inválido: &quot;%1&quot; (um número inteiro de -360 a 360)</translation>
    </message>
    <message>
        <source>LISTA</source>
        <translation>LISTA</translation>
    </message>
    <message>
        <source>funções da figura, separadas por vírgulas: sin,cos,tan,cot</source>
        <translation>funções da figura, separadas por vírgulas: sin,cos,tan,cot</translation>
    </message>
    <message>
        <source>função desconhecida: «%1» (as funções são sin, cos, tan e cot)</source>
        <translation>função desconhecida: &quot;%1&quot; (as funções são sin, cos, tan e cot)</translation>
    </message>
    <message>
        <source>lista de funções inválida: «%1»</source>
        <translation>lista de funções inválida: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>mostra a redução ao primeiro quadrante</source>
        <translation>mostra a redução ao primeiro quadrante</translation>
    </message>
    <message>
        <source>VISTA</source>
        <translation>VISTA</translation>
    </message>
    <message>
        <source>circle, graph, values ou all, as três vistas (por omissão circle)</source>
        <translation>circle, graph, values ou all, as três vistas (padrão circle)</translation>
    </message>
    <message>
        <source>vista desconhecida: «%1» (as vistas são circle, graph, values e all)</source>
        <translation>vista desconhecida: &quot;%1&quot; (as vistas são circle, graph, values e all)</translation>
    </message>
    <message>
        <source>LxA</source>
        <translation>LxA</translation>
    </message>
    <message>
        <source>largura e altura da figura em pixels, de 16 a 8192 (por omissão 800x600)</source>
        <translation>largura e altura da figura em pixels, de 16 a 8192 (padrão 800x600)</translation>
    </message>
    <message>
        <source>tamanho inválido: «%1» (largura x altura em pixels, cada uma de 16 a 8192, por exemplo 800x600)</source>
        <translation>tamanho inválido: &quot;%1&quot; (largura x altura em pixels, cada uma de 16 a 8192, por exemplo 800x600)</translation>
    </message>
    <message>
        <source>argumento inesperado: «%1»</source>
        <translation>argumento inesperado: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>a opção %1 precisa de um valor</source>
        <translation>a opção %1 precisa de um valor</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>opção desconhecida: %1</translation>
    </message>
    <message>
        <source>a opção %1 não leva valor</source>
        <translation>a opção %1 não aceita valor</translation>
    </message>
    <message>
        <source>a opção %1 só serve com --export</source>
        <translation>a opção %1 só pode ser usada com --export</translation>
    </message>
    <message>
        <source>a opção %1 não serve com --export</source>
        <translation>a opção %1 não pode ser usada com --export</translation>
    </message>
    <message>
        <source>Utilização: orbela [OPÇÃO...]</source>
        <translation>Uso: orbela [OPÇÃO...]</translation>
    </message>
    <message>
        <source>O círculo trigonométrico: o seno, o coseno, a tangente e a cotangente de um ângulo.</source>
        <translation>O círculo trigonométrico: o seno, o cosseno, a tangente e a cotangente de um ângulo.</translation>
    </message>
    <message>
        <source>Sem opções, abre o programa.</source>
        <translation>Sem opções, abre o programa.</translation>
    </message>
    <message>
        <source>Opções:</source>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>Aceita também as opções do próprio Qt, como -platform, -style ou -name; -- termina as opções.</source>
        <translation>Aceita também as opções do próprio Qt, como -platform, -style ou -name; -- encerra as opções.</translation>
    </message>
    <message>
        <source>Exemplos:</source>
        <translation>Exemplos:</translation>
    </message>
    <message>
        <source>Experimente «orbela --help» para ver todas as opções.</source>
        <translation>Tente &quot;orbela --help&quot; para ver todas as opções.</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não há espaço no disco</source>
        <translation>não foi possível salvar &quot;%1&quot;: não há espaço no disco</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não tem permissão para gravar em «%2»</source>
        <translation>não foi possível salvar &quot;%1&quot;: você não tem permissão para gravar em &quot;%2&quot;</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o disco só permite leitura</source>
        <translation>não foi possível salvar &quot;%1&quot;: o disco só permite leitura</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: a pasta «%2» não existe</source>
        <translation>não foi possível salvar &quot;%1&quot;: a pasta &quot;%2&quot; não existe</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: «%2» não é uma pasta</source>
        <translation>não foi possível salvar &quot;%1&quot;: &quot;%2&quot; não é uma pasta</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: é uma pasta</source>
        <translation>não foi possível salvar &quot;%1&quot;: é uma pasta</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: não é um ficheiro comum (é um pipe, um dispositivo ou um socket), e só um ficheiro comum é substituído</source>
        <translation>não foi possível salvar &quot;%1&quot;: não é um arquivo comum (é um pipe, um dispositivo ou um socket), e só um arquivo comum é substituído</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: é uma ligação simbólica para um ficheiro que não existe</source>
        <translation>não foi possível salvar &quot;%1&quot;: é um link simbólico para um arquivo que não existe</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o nome é demasiado comprido</source>
        <translation>não foi possível salvar &quot;%1&quot;: o nome é longo demais</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: o disco deu um erro de escrita</source>
        <translation>não foi possível salvar &quot;%1&quot;: o disco informou um erro de gravação</translation>
    </message>
    <message>
        <source>não foi possível gravar «%1»: erro do sistema número %2</source>
        <translation>não foi possível salvar &quot;%1&quot;: erro do sistema número %2</translation>
    </message>
    <message>
        <source>não há ecrã onde abrir a janela: o programa precisa de um ambiente gráfico (para gravar uma figura sem ecrã, use --export)</source>
        <translation>não há tela onde abrir a janela: o programa precisa de um ambiente gráfico (para salvar uma figura sem tela, use --export)</translation>
    </message>
    <message>
        <source>não foi possível ligar ao ecrã «%1»: o programa precisa de um ambiente gráfico</source>
        <translation>não foi possível conectar à tela &quot;%1&quot;: o programa precisa de um ambiente gráfico</translation>
    </message>
    <message>
        <source>segundo quadrante</source>
        <translation>segundo quadrante</translation>
    </message>
    <message>
        <source>terceiro quadrante</source>
        <translation>terceiro quadrante</translation>
    </message>
    <message>
        <source>quarto quadrante</source>
        <translation>quarto quadrante</translation>
    </message>
    <message>
        <source>%1 sobre %2 radianos</source>
        <translation>%1 sobre %2 radianos</translation>
    </message>
    <message>
        <source>Um múltiplo de π sobre 2</source>
        <translation>Um múltiplo de π sobre 2</translation>
    </message>
    <message>
        <source>%1 de %2 graus menos α</source>
        <extracomment>The function of the reduced angle: &quot;coseno de 180 graus menos α&quot;.</extracomment>
        <translation>%1 de %2 graus menos α</translation>
    </message>
    <message>
        <source>%1: %2 de α igual a %3</source>
        <extracomment>&quot;segundo quadrante: seno de α igual a seno de 180 graus menos α&quot;.</extracomment>
        <translation>%1: %2 de α igual a %3</translation>
    </message>
    <message>
        <source>%1 graus menos α igual a %2</source>
        <translation>%1 graus menos α igual a %2</translation>
    </message>
    <message>
        <source>Gráfico</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Primeiro quadrante</source>
        <translation>Primeiro quadrante</translation>
    </message>
    <message>
        <source>Demonstração</source>
        <translation>Demonstração</translation>
    </message>
    <message>
        <source>Menos dez</source>
        <translation>Menos dez</translation>
    </message>
</context>
</TS>
